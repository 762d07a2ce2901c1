// The logging switches and the log files through the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "IActionStateList.h"
#include "IHTTPLogPrefs.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "MenuActionsTest.h"
#include "VarnelConnectorUIID.h"

namespace {

namespace fs = std::filesystem;

// One test writes these singly and another writes them together, so a name dropped from this list
// would no longer be covered by either.
constexpr const char* kLogFiles[] = {"VCHTTPState.log", "VCHTTPDownload.log", "VCCacheState.log", "VCCacheDownload.log",
                                     "VCAuthRefresh.log"};

class LoggingActionsTest : public MenuActionsTest {
 protected:
  // Reads the switches from the session's workspace, so a test can compare the stored value with
  // what the menu shows.
  InterfacePtr<IHTTPLogPrefs> Switches() {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    return InterfacePtr<IHTTPLogPrefs>(workspace, UseDefaultIID());
  }
  // The folder has to be made first: an ofstream does not create directories, and its failure to
  // open would pass unnoticed here.
  void WriteLog(const char* name) {
    fs::create_directories(home().DocumentsFolder());
    std::ofstream(home().DocumentsFolder() / name) << "a record\n";
  }
};

TEST_F(LoggingActionsTest, EachSwitchTogglesOnlyItselfAndShowsAsChecked) {
  InterfacePtr<IHTTPLogPrefs> switches = Switches();
  ASSERT_TRUE(switches);
  EXPECT_EQ(State(kHTTPLoggingActionID), kEnabledAction);
  EXPECT_EQ(State(kAuthRefreshLoggingActionID), kEnabledAction);

  // The three choices take the pair (HTTP, auth refresh) from off/off to on/off, on/on and off/on,
  // so a choice that also moved the other switch would show at one of the two checkpoints.
  Choose(kHTTPLoggingActionID);
  EXPECT_NE(switches->GetHTTPLogging(), kFalse);
  EXPECT_EQ(switches->GetAuthRefreshLogging(), kFalse);
  EXPECT_EQ(State(kHTTPLoggingActionID), kEnabledAction | kSelectedAction);
  EXPECT_EQ(State(kAuthRefreshLoggingActionID), kEnabledAction);

  Choose(kAuthRefreshLoggingActionID);
  Choose(kHTTPLoggingActionID);
  EXPECT_EQ(switches->GetHTTPLogging(), kFalse);
  EXPECT_NE(switches->GetAuthRefreshLogging(), kFalse);
  EXPECT_EQ(State(kHTTPLoggingActionID), kEnabledAction);
  EXPECT_EQ(State(kAuthRefreshLoggingActionID), kEnabledAction | kSelectedAction);
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(LoggingActionsTest, SwitchesSurviveARestart) {
  // One switch is turned on and the other left off, so a restart that set both alike would fail
  // one of the two checks.
  Choose(kAuthRefreshLoggingActionID);
  RestartSession();
  EXPECT_EQ(State(kAuthRefreshLoggingActionID), kEnabledAction | kSelectedAction);
  EXPECT_EQ(State(kHTTPLoggingActionID), kEnabledAction);
}

TEST_F(LoggingActionsTest, DeleteLogFilesIsOfferedWhileAnyOfTheFiveExists) {
  EXPECT_EQ(State(kDeleteLogFilesActionID), kDisabled_Unselected) << "no Documents folder at all";
  fs::create_directories(home().DocumentsFolder());
  std::ofstream(home().DocumentsFolder() / "Other.log") << "not ours\n";
  EXPECT_EQ(State(kDeleteLogFilesActionID), kDisabled_Unselected) << "only files of other programs";
  for (const char* name : kLogFiles) {
    WriteLog(name);
    EXPECT_EQ(State(kDeleteLogFilesActionID), kEnabledAction) << name;
    // Removed before the next round, since a file left behind would keep the action enabled and
    // hide a name that the action does not look for.
    fs::remove(home().DocumentsFolder() / name);
  }
}

TEST_F(LoggingActionsTest, DeleteLogFilesDeletesOnlyTheLogFiles) {
  for (const char* name : kLogFiles) WriteLog(name);
  // This file has the same folder and extension as the product's logs, so deleting by either would
  // be caught. It also remains at the end, where the action must be disabled although a .log file
  // is there.
  std::ofstream(home().DocumentsFolder() / "Other.log") << "not ours\n";
  Choose(kDeleteLogFilesActionID);
  for (const char* name : kLogFiles) EXPECT_FALSE(fs::exists(home().DocumentsFolder() / name)) << name;
  EXPECT_TRUE(fs::exists(home().DocumentsFolder() / "Other.log"));
  EXPECT_EQ(State(kDeleteLogFilesActionID), kDisabled_Unselected);
}

}  // namespace
