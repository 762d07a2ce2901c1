// The log files: the Documents folder of the sandboxed home, records only
// while their switch is on, appended and recreated, skipped when impossible.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CmdUtils.h"
#include "HostFixture.h"
#include "IHTTPLogPrefs.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "vctest/ScopedEnvironment.h"
#include "config/LogFiles.h"

using vctest::ScopedEnvironment;

namespace {

// Sets both logging switches with one preference command, writes records and looks at which files
// in the sandboxed Documents folder received them. The fixture's helpers ask IsLogOn before each
// record, so a switch changed by the command takes effect on the next write. The state and
// download logs share the HTTP switch, while the refresh log has its own. Some tests call
// AppendLogRecord directly, to reach the cases where no file can be written.
ErrorCode SetSwitches(bool16 http, bool16 authRefresh) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
  InterfacePtr<IHTTPLogPrefs> data(command, UseDefaultIID());
  if (!data) return kFailure;
  data->SetHTTPLogging(http);
  data->SetAuthRefreshLogging(authRefresh);
  return CmdUtils::ProcessCommand(command);
}

// A file that cannot be opened reads as an empty string, the same as an empty log. Tests that need
// a log to be absent therefore ask the file system instead.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class LogFilesTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    std::filesystem::create_directories(home().DocumentsFolder());
  }

  // What the writing code does: read the switch, then write one record.
  void WriteRecordIfOn(LogFile which, const std::string& record) {
    if (IsLogOn(which)) AppendLogRecord(which, record);
  }

  // Each log gets a different text, so a record that lands in the wrong file shows up.
  void WriteOneRecordToEach() {
    WriteRecordIfOn(LogFile::kHTTPState, "state\n");
    WriteRecordIfOn(LogFile::kHTTPDownload, "download\n");
    WriteRecordIfOn(LogFile::kAuthRefresh, "refresh\n");
  }

  // Builds the folder part from the sandboxed home, which gives the path test something
  // independent to compare GetLogFilePath with.
  std::filesystem::path LogPath(LogFile which) const { return home().DocumentsFolder() / LogFileName(which); }
};

TEST_F(LogFilesTest, FreshInstallationWritesNoLogs) {
  WriteOneRecordToEach();
  for (LogFile which : kAllLogFiles) EXPECT_FALSE(std::filesystem::exists(LogPath(which))) << LogFileName(which);
}

TEST_F(LogFilesTest, EachSwitchGovernsItsOwnLogs) {
  ASSERT_EQ(SetSwitches(kTrue, kFalse), kSuccess);
  WriteOneRecordToEach();
  EXPECT_EQ(ReadAll(LogPath(LogFile::kHTTPState)), "state\n");
  EXPECT_EQ(ReadAll(LogPath(LogFile::kHTTPDownload)), "download\n");
  EXPECT_FALSE(std::filesystem::exists(LogPath(LogFile::kAuthRefresh)));

  ASSERT_EQ(SetSwitches(kFalse, kTrue), kSuccess);
  WriteOneRecordToEach();
  // A record written now would have made this "state\nstate\n".
  EXPECT_EQ(ReadAll(LogPath(LogFile::kHTTPState)), "state\n") << "HTTP logging is off again";
  EXPECT_EQ(ReadAll(LogPath(LogFile::kAuthRefresh)), "refresh\n");
  EXPECT_FALSE(IsLogOn(LogFile::kCacheState)) << "the cache logs have no switch";
}

TEST_F(LogFilesTest, RecordsAppendAndADeletedFileIsCreatedAgain) {
  ASSERT_EQ(SetSwitches(kTrue, kFalse), kSuccess);
  WriteRecordIfOn(LogFile::kHTTPState, "one\n");
  WriteRecordIfOn(LogFile::kHTTPState, "two\n");
  EXPECT_EQ(ReadAll(LogPath(LogFile::kHTTPState)), "one\ntwo\n");
  // The file goes away between two records. A writer that kept it open would go on writing to the
  // deleted file, and nothing would appear under this path.
  std::filesystem::remove(LogPath(LogFile::kHTTPState));
  WriteRecordIfOn(LogFile::kHTTPState, "three\n");
  EXPECT_EQ(ReadAll(LogPath(LogFile::kHTTPState)), "three\n");
}

TEST_F(LogFilesTest, UnopenableFileOrUnknownFolderIsSkippedSilently) {
  std::filesystem::create_directories(LogPath(LogFile::kHTTPDownload));  // a folder where the file belongs
  AppendLogRecord(LogFile::kHTTPDownload, "lost\n");
  EXPECT_TRUE(std::filesystem::is_directory(LogPath(LogFile::kHTTPDownload)));

  std::filesystem::remove_all(home().DocumentsFolder());
  AppendLogRecord(LogFile::kHTTPState, "lost\n");
  EXPECT_FALSE(std::filesystem::exists(home().DocumentsFolder())) << "the Documents folder is never created";

  ScopedEnvironment environment;
  environment.Unset("HOME");
  environment.Unset("XDG_DOCUMENTS_DIR");
  IDFile folder;
  EXPECT_FALSE(GetLogFolder(folder));
  // Nothing is left to inspect here; the check is that the call returns normally without a folder.
  AppendLogRecord(LogFile::kHTTPState, "lost\n");
}

TEST_F(LogFilesTest, LogFolderIsTheDocumentsFolder) {
  IDFile file;
  ASSERT_TRUE(GetLogFilePath(LogFile::kAuthRefresh, file));
  EXPECT_EQ(file.GetPath(), LogPath(LogFile::kAuthRefresh).string());
  // These stand in the order of kAllLogFiles, whose size bounds the loop below. A log added to
  // that list needs its name added here at the same position.
  const char* names[] = {"VCHTTPState.log", "VCHTTPDownload.log", "VCAuthRefresh.log", "VCCacheState.log",
                         "VCCacheDownload.log"};
  for (std::size_t index = 0; index < std::size(kAllLogFiles); ++index)
    EXPECT_STREQ(LogFileName(kAllLogFiles[index]), names[index]);
}

}  // namespace
