// Downloads written beside their final file and renamed into place, and the
// removal of the leftovers of downloads whose process died.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cache/AbandonedDownloads.h"
#include "cache/TemporaryDownload.h"
#include "vctest/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs downloads and the removal of leftovers against real files in temporary folders. A download
// writes into its own file beside the target, and either Commit moves that file into place or the
// end of the object discards it. Removal tells a dead download from a running one by the lock on
// its file, so the tests hold such locks while they call it. Counting folder entries shows that no
// extra file stays behind.
int FileCount(const fs::path& folder) {
  return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The stream closes on return, so the bytes are in the file before the caller commits or reads it.
void Append(const IDFile& file, const std::string& bytes) {
  std::ofstream out(file.GetPath(), std::ios::binary | std::ios::app);
  out << bytes;
}

TEST(TemporaryDownloadTest, TheFinalFileChangesOnlyOnCommit) {
  vctest::TempFolder folder;
  const IDFile target(folder.writeFile("asset.jpg", "earlier").string());
  {
    // The scope ends this download without a commit, so its destructor has to clear the temporary
    // file.
    TemporaryDownload download(target);
    ASSERT_TRUE(download.IsReady());
    EXPECT_EQ(download.File().GetParent(), target.GetParent());
    Append(download.File(), "half");
    EXPECT_EQ(vctest::TempFolder::readFile(target.GetPath()), "earlier");
  }
  EXPECT_EQ(vctest::TempFolder::readFile(target.GetPath()), "earlier");
  EXPECT_EQ(FileCount(folder.path()), 1) << "an abandoned download leaves no file";

  TemporaryDownload download(target);
  Append(download.File(), "whole");
  ASSERT_EQ(download.Commit(), kSuccess);
  EXPECT_EQ(vctest::TempFolder::readFile(target.GetPath()), "whole");
  EXPECT_EQ(FileCount(folder.path()), 1);
  EXPECT_EQ(download.Commit(), kFailure) << "a download commits once";
}

TEST(TemporaryDownloadTest, AFolderThatIsNotThereGivesNoDownload) {
  vctest::TempFolder folder;
  TemporaryDownload download(IDFile(folder.child("missing/asset.jpg")));
  EXPECT_FALSE(download.IsReady());
  EXPECT_EQ(download.Commit(), kFailure);
}

TEST(AbandonedDownloadsTest, RemovesUnlockedTemporaryFilesOnly) {
  vctest::TempFolder folder;
  folder.writeFile(".VCHTTP-dead01.part", "partial");
  folder.writeFile("korvex-0-high-A-photo.jpg", "cached");
  folder.writeFile(".VCHTTP-notpart", "other");
  folder.makeFolder(".VCHTTP-folder.part");
  const IDFile cached(folder.child("korvex-0-high-A-photo.jpg"));
  TemporaryDownload running(cached);  // a download still running holds its lock
  ASSERT_TRUE(running.IsReady());

  // Four entries must survive: the running download is locked, the folder is not a file, one name
  // lacks the .part ending and the cached file lacks the prefix. That leaves one to remove.
  EXPECT_EQ(AbandonedDownloads::RemoveFrom(IDFile(folder.path().string())), 1);
  EXPECT_FALSE(fs::exists(folder.path() / ".VCHTTP-dead01.part"));
  EXPECT_TRUE(fs::exists(running.File().GetPath()));
  EXPECT_TRUE(fs::exists(folder.path() / "korvex-0-high-A-photo.jpg"));
  EXPECT_TRUE(fs::exists(folder.path() / ".VCHTTP-notpart"));
  EXPECT_TRUE(fs::is_directory(folder.path() / ".VCHTTP-folder.part"));
}

TEST(AbandonedDownloadsTest, ALockHeldThroughAnotherOpeningKeepsTheFile) {
  vctest::TempFolder folder;
  const fs::path path = folder.writeFile(".VCHTTP-other1.part", "partial");
  // A flock lock belongs to the opening, not to the process, so this separate descriptor conflicts
  // with the remover's own even inside one process.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::flock(descriptor, LOCK_EX), 0);
  EXPECT_EQ(AbandonedDownloads::RemoveFrom(IDFile(folder.path().string())), 0);
  EXPECT_TRUE(fs::exists(path));
  ::close(descriptor);
  // Closing the descriptor gave up the lock, and the same file now counts as abandoned.
  EXPECT_EQ(AbandonedDownloads::RemoveFrom(IDFile(folder.path().string())), 1);
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
