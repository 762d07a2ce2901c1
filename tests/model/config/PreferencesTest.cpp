// The link and logging preferences through a host session with the real
// plug-ins: commands with undo, redo and notification, unmarked equal values,
// new documents, persistence.
#include <gtest/gtest.h>

#include <vector>

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostFixture.h"
#include "HostSession.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IHTTPLinkPrefs.h"
#include "IHTTPLogPrefs.h"
#include "IObserver.h"
#include "ISession.h"
#include "ISubject.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "PMString.h"

namespace {

// Drives the link and logging preferences through their commands and reads the results back from
// the session workspace, from documents and from a restarted session. A command carries its own
// copy of the preference interface: the helpers fill that copy, and processing the command brings
// the values to the session. An observer on the workspace records what is announced. The fixture
// restarts the session before each test, because several tests depend on a session database that
// starts out unmodified.
template <class T>
InterfacePtr<T> SessionPrefs() {
  InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
  return InterfacePtr<T>(workspace, UseDefaultIID());
}

// Returns -1000 when an interface is missing. No test expects that value, so a failed lookup
// cannot pass for a resolution of 0 or 1.
int32 DocumentLinkResolution(const UIDRef& documentRoot) {
  InterfacePtr<IDocument> document(documentRoot, UseDefaultIID());
  if (!document) return -1000;
  InterfacePtr<IHTTPLinkPrefs> prefs(document->GetDocWorkSpace(), UseDefaultIID());
  return prefs ? prefs->GetLinkResolution() : -1000;
}

ErrorCode SetLinkResolution(int32 resolution) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLinkPrefsCmdBoss));
  InterfacePtr<IHTTPLinkPrefs> data(command, UseDefaultIID());
  if (!data) return -1;
  // This changes the command's data only; the session keeps its value until the command is
  // processed.
  data->SetLinkResolution(resolution);
  return CmdUtils::ProcessCommand(command);
}

// Toggles one switch the way the menu action does.
ErrorCode ToggleLogSwitch(int32 position) {
  InterfacePtr<IHTTPLogPrefs> session = SessionPrefs<IHTTPLogPrefs>();
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
  InterfacePtr<IHTTPLogPrefs> data(command, UseDefaultIID());
  if (!session || !data) return -1;
  // The command carries the whole set of values, so the current ones are copied in before one is
  // flipped. Without the copy, turning on refresh logging while HTTP logging is on would send the
  // command's own HTTP value along and could turn that switch off.
  data->CopyLogPrefs(session);
  data->SetValue(position, session->GetValue(position) ? kFalse : kTrue);
  return CmdUtils::ProcessCommand(command);
}

// Records every change announced on the session workspace for a protocol.
class RecordingObserver : public IObserver {
 public:
  struct Change {
    uint32 change;
    uint32 protocol;
    bool hasChanger;
  };
  // The observer lives on a test's stack and is not reference counted, so these do nothing. A test
  // must detach it before it goes out of scope.
  IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
  void AddRef() const override {}
  void Release() const override {}
  void Update(ClassID theChange, ISubject*, PMIID protocol, void* changedBy) override {
    // Only the presence of the changer is kept, since the pointer may be stale by the time the
    // test looks at it.
    changes.push_back({theChange.Get(), protocol.Get(), changedBy != nullptr});
  }
  std::vector<Change> changes;
};

class PreferencesTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    // A fresh session's data is new and so modified; after a restart it is not.
    RestartSession();
  }
  // Clears the global error first, so that a test which ends with one pending affects neither the
  // host's shutdown nor the next test.
  void TearDown() override {
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    HostTest::TearDown();
  }
  IDataBase* SessionDataBase() { return GetExecutionContextSession()->GetSessionDataBase(); }
};

TEST_F(PreferencesTest, FreshInstallationIsLowResolutionAndLoggingOff) {
  EXPECT_EQ(SessionPrefs<IHTTPLinkPrefs>()->GetLinkResolution(), IHTTPLinkPrefs::kLowResolution);
  InterfacePtr<IHTTPLogPrefs> log = SessionPrefs<IHTTPLogPrefs>();
  ASSERT_TRUE(log);
  for (int32 position = 1; position <= 4; ++position) EXPECT_EQ(log->GetValue(position), 0) << position;
}

TEST_F(PreferencesTest, LinkCommandUndoesRedoesAndNotifies) {
  RecordingObserver observer;
  InterfacePtr<ISubject> subject = SessionPrefs<ISubject>();
  ASSERT_TRUE(subject);
  subject->AttachObserver(&observer, IID_IHTTPLINKPREFS);

  ASSERT_EQ(SetLinkResolution(IHTTPLinkPrefs::kHighResolution), kSuccess);
  EXPECT_EQ(SessionPrefs<IHTTPLinkPrefs>()->GetLinkResolution(), 1);
  // One command makes one undo step. The value goes from 0 to 1, back to 0 on undo and to 1 again
  // on redo.
  EXPECT_EQ(CmdUtils::UndoStepCount(SessionDataBase()), 1);
  ASSERT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionPrefs<IHTTPLinkPrefs>()->GetLinkResolution(), 0);
  ASSERT_EQ(CmdUtils::RedoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionPrefs<IHTTPLinkPrefs>()->GetLinkResolution(), 1);

  subject->DetachObserver(&observer, IID_IHTTPLINKPREFS);
  ASSERT_FALSE(observer.changes.empty());
  // Undo and redo may announce changes too, so the number of records is left open, but each must
  // name this command and this protocol.
  for (const auto& change : observer.changes) {
    EXPECT_EQ(change.change, kHTTPLinkPrefsCmdBoss.Get());
    EXPECT_EQ(change.protocol, IID_IHTTPLINKPREFS.Get());
  }
  // The first record comes from the command's first run, before the undo and the redo, so it is
  // the one asked for a changer.
  EXPECT_TRUE(observer.changes.front().hasChanger) << "the command passes itself as the changer";
}

TEST_F(PreferencesTest, LinkPrefsMarkOnlyWhenTheValueChangesExceptCopy) {
  InterfacePtr<IHTTPLinkPrefs> prefs = SessionPrefs<IHTTPLinkPrefs>();
  ASSERT_FALSE(SessionDataBase()->IsModified());
  prefs->SetLinkResolution(IHTTPLinkPrefs::kLowResolution);
  EXPECT_FALSE(SessionDataBase()->IsModified()) << "an equal value leaves the object unmarked";
  // Copies the preference onto itself, so the value stays the same and the mark can come only from
  // the copy. This has to follow the check above, as a modified database would hide what the
  // setter does.
  prefs->CopyLinkResolution(prefs);
  EXPECT_TRUE(SessionDataBase()->IsModified()) << "a copy always marks";
}

TEST_F(PreferencesTest, LogCommandWithEqualValuesLeavesSessionUnmarked) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
  InterfacePtr<IHTTPLogPrefs> data(command, UseDefaultIID());
  ASSERT_TRUE(data);
  // The command's data is left as created, which equals the switches of a fresh session.
  // Processing it succeeds, yet adds no undo step.
  ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
  EXPECT_FALSE(SessionDataBase()->IsModified());
  EXPECT_EQ(CmdUtils::UndoStepCount(SessionDataBase()), 0);
}

TEST_F(PreferencesTest, LogCommandTogglesUndoesRedoesAndNotifies) {
  RecordingObserver observer;
  InterfacePtr<ISubject> subject = SessionPrefs<ISubject>();
  subject->AttachObserver(&observer, IID_IHTTPLOGPREFS);
  ASSERT_EQ(ToggleLogSwitch(IHTTPLogPrefs::kHTTPLoggingValue), kSuccess);
  // This one pointer is read after each later command, undo and redo, so those have to change the
  // session's object in place.
  InterfacePtr<IHTTPLogPrefs> log = SessionPrefs<IHTTPLogPrefs>();
  EXPECT_NE(log->GetHTTPLogging(), kFalse);
  EXPECT_EQ(log->GetAuthRefreshLogging(), kFalse) << "only the named switch changes";
  ASSERT_EQ(ToggleLogSwitch(IHTTPLogPrefs::kAuthRefreshLoggingValue), kSuccess);
  EXPECT_NE(log->GetAuthRefreshLogging(), kFalse);

  ASSERT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(log->GetAuthRefreshLogging(), kFalse);
  EXPECT_NE(log->GetHTTPLogging(), kFalse);
  ASSERT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(log->GetHTTPLogging(), kFalse);
  // Both toggles were undone, last one first. A single redo brings back the earlier one, HTTP
  // logging.
  ASSERT_EQ(CmdUtils::RedoLast(SessionDataBase()), kSuccess);
  EXPECT_NE(log->GetHTTPLogging(), kFalse);
  subject->DetachObserver(&observer, IID_IHTTPLOGPREFS);
  ASSERT_GE(observer.changes.size(), 2u);
  EXPECT_EQ(observer.changes.front().change, kHTTPLogPrefsCmdBoss.Get());
}

TEST_F(PreferencesTest, LogCommandCarriesTheReservedValues) {
  {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
    InterfacePtr<IHTTPLogPrefs> data(command, UseDefaultIID());
    // The values 7 and -2 would not survive being stored as a switch or as an unsigned number, so
    // they show that full signed integers are kept.
    data->SetValue(IHTTPLogPrefs::kFirstReservedValue, 7);
    data->SetValue(IHTTPLogPrefs::kSecondReservedValue, -2);
    ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
  }
  // The inner scope has released the command and its data by now, so no pointer from the old
  // session is held across the restart.
  RestartSession();
  InterfacePtr<IHTTPLogPrefs> log = SessionPrefs<IHTTPLogPrefs>();
  EXPECT_EQ(log->GetValue(IHTTPLogPrefs::kFirstReservedValue), 7);
  EXPECT_EQ(log->GetValue(IHTTPLogPrefs::kSecondReservedValue), -2);
  EXPECT_EQ(log->GetHTTPLogging(), kFalse);
}

TEST_F(PreferencesTest, PendingErrorMakesBothCommandsDoNothing) {
  ErrorUtils::PMSetGlobalErrorCode(kFailure);
  EXPECT_NE(SetLinkResolution(IHTTPLinkPrefs::kHighResolution), kSuccess);
  EXPECT_NE(ToggleLogSwitch(IHTTPLogPrefs::kHTTPLoggingValue), kSuccess);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  // The error is cleared before these reads, which show that the refused commands left the stored
  // values alone.
  EXPECT_EQ(SessionPrefs<IHTTPLinkPrefs>()->GetLinkResolution(), 0);
  EXPECT_EQ(SessionPrefs<IHTTPLogPrefs>()->GetHTTPLogging(), kFalse);
}

// The first document is made while the session holds 0 and the second while it holds 1. Setting
// the session back to 0 must leave them at 0 and 1, so neither follows the session after its
// creation.
TEST_F(PreferencesTest, NewDocumentsCopyTheSessionValueOlderOnesKeepTheirs) {
  const UIDRef before = session().NewDocument();
  EXPECT_EQ(DocumentLinkResolution(before), 0);
  ASSERT_EQ(SetLinkResolution(IHTTPLinkPrefs::kHighResolution), kSuccess);
  const UIDRef after = session().NewDocument();
  EXPECT_EQ(DocumentLinkResolution(after), 1);
  EXPECT_EQ(DocumentLinkResolution(before), 0);
  ASSERT_EQ(SetLinkResolution(IHTTPLinkPrefs::kLowResolution), kSuccess);
  EXPECT_EQ(DocumentLinkResolution(after), 1) << "a document keeps its own copy";
}

TEST_F(PreferencesTest, SessionPreferencesSurviveARestart) {
  ASSERT_EQ(SetLinkResolution(IHTTPLinkPrefs::kHighResolution), kSuccess);
  ASSERT_EQ(ToggleLogSwitch(IHTTPLogPrefs::kAuthRefreshLoggingValue), kSuccess);
  RestartSession();
  EXPECT_EQ(SessionPrefs<IHTTPLinkPrefs>()->GetLinkResolution(), 1);
  EXPECT_NE(SessionPrefs<IHTTPLogPrefs>()->GetAuthRefreshLogging(), kFalse);
  // HTTP logging was left off, so finding it off while refresh logging is on shows that the two
  // switches are not mixed up when stored.
  EXPECT_EQ(SessionPrefs<IHTTPLogPrefs>()->GetHTTPLogging(), kFalse);
}

// The commands are created but not processed: a name must be available without any data being set.
TEST_F(PreferencesTest, CommandNamesAreTranslated) {
  InterfacePtr<ICommand> link(CmdUtils::CreateCommand(kHTTPLinkPrefsCmdBoss));
  InterfacePtr<ICommand> log(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
  EXPECT_EQ(link->GetName().GetUTF8String(), "Set Link Resolution Preference");
  EXPECT_EQ(log->GetName().GetUTF8String(), "Set Logging Preferences");
}

}  // namespace
