// Commands through the real processor: undo and redo restore the pre-dirty
// state, failures roll back, sequences form one step, observers are told.
#include <gtest/gtest.h>

#include <filesystem>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ILinkManager.h"
#include "ITestValue.h"
#include "InterfacePtr.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"
#include "TestPlugInIDs.h"
#include "URI.h"
#include "PMString.h"
#include "HostFixture.h"
#include "IObserver.h"
#include "ISubject.h"
#include "TestValueAccess.h"

namespace {

using vctest::SessionDataBase;
using vctest::SessionTestValue;
using vctest::SetSessionTestValue;

// Runs commands through the host and checks the effects on the session's test value, on the undo
// history, on observers and on an event log. CommandsTest works on the session database, where the
// test value reads 0 until a command sets it, so the expected values and step counts start from
// there. A failing command leaves a global error code pending, and later commands refuse to run
// until it is cleared. LinkCommandSignalsTest uses a document with two links instead, and compares
// the log written during a command with the exact lines expected.
class CommandsTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
  }
  void TearDown() override {
    // Tests that provoke a failure can end with the error still pending. It is cleared before the
    // base teardown, so that neither the shutdown nor a later test begins in a state where
    // commands do nothing.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    HostTest::TearDown();
  }
};

TEST_F(CommandsTest, UndoAndRedoRestoreEachStep) {
  ASSERT_EQ(SetSessionTestValue(5), kSuccess);
  ASSERT_EQ(SetSessionTestValue(9), kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepCount(SessionDataBase()), 2);

  // The value went 0, 5, 9, so undoing gives 5 and then 0. The third undo finds no step and
  // returns kFailure, yet the redo after it still works, so an undo that fails must leave the redo
  // steps in place.
  EXPECT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionTestValue(), 5);
  EXPECT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionTestValue(), 0);
  EXPECT_EQ(CmdUtils::UndoLast(SessionDataBase()), kFailure) << "nothing left to undo";

  EXPECT_EQ(CmdUtils::RedoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionTestValue(), 5);
  EXPECT_EQ(CmdUtils::RedoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionTestValue(), 9);
  EXPECT_EQ(CmdUtils::RedoLast(SessionDataBase()), kFailure);
}

TEST_F(CommandsTest, NewCommandClearsRedo) {
  ASSERT_EQ(SetSessionTestValue(5), kSuccess);
  ASSERT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  // The undo has moved the step for 5 to the redo side. Setting 7 starts a different history from
  // 0, so that step must go: redoing it would put 5 over a state it was not recorded against.
  ASSERT_EQ(SetSessionTestValue(7), kSuccess);
  EXPECT_EQ(CmdUtils::RedoStepCount(SessionDataBase()), 0);
  EXPECT_EQ(SessionTestValue(), 7);
}

TEST_F(CommandsTest, UnchangedValueMakesNoUndoStep) {
  // The value is 0 already. The command still succeeds, but with nothing changed there is nothing
  // to record, and the user would otherwise meet an undo that does nothing.
  ASSERT_EQ(SetSessionTestValue(0), kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepCount(SessionDataBase()), 0);
}

TEST_F(CommandsTest, FailedCommandIsRolledBackAndReportsItsError) {
  ASSERT_EQ(SetSessionTestValue(3), kSuccess);
  EXPECT_EQ(SetSessionTestValue(kTestFailingValue), kFailure);
  EXPECT_EQ(SessionTestValue(), 3) << "the change made before the failure is rolled back";
  EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure) << "the error stays for the caller";
  // This one step belongs to the value 3. The failed command adds none, and it must not remove the
  // step before it either.
  EXPECT_EQ(CmdUtils::UndoStepCount(SessionDataBase()), 1);

  EXPECT_EQ(SetSessionTestValue(4), kFailure) << "a pending error makes commands do nothing";
  EXPECT_EQ(SessionTestValue(), 3);
  // The same call with 4 fails before this line and succeeds after it, so the pending error is the
  // sole reason for the refusal.
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  EXPECT_EQ(SetSessionTestValue(4), kSuccess);
  EXPECT_EQ(SessionTestValue(), 4);
}

TEST_F(CommandsTest, SequenceIsOneUndoStep) {
  ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
  ASSERT_NE(sequence, nullptr);
  ASSERT_EQ(SetSessionTestValue(1), kSuccess);
  ASSERT_EQ(SetSessionTestValue(2), kSuccess);
  ASSERT_EQ(CmdUtils::EndCommandSequence(sequence), kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepCount(SessionDataBase()), 1);
  // The commands went 0, 1, 2 inside the sequence. One undo must reach 0; stopping at 1 would mean
  // that the commands were recorded separately.
  ASSERT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionTestValue(), 0);
}

TEST_F(CommandsTest, FailureInsideSequenceRollsBackTheWholeSequence) {
  ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
  ASSERT_EQ(SetSessionTestValue(1), kSuccess);
  EXPECT_EQ(SetSessionTestValue(kTestFailingValue), kFailure);
  // Ending the sequence reports the failure of a command inside it. The first command had
  // succeeded with 1, and its change is taken back too, so the value is 0 and no step remains.
  EXPECT_EQ(CmdUtils::EndCommandSequence(sequence), kFailure);
  EXPECT_EQ(SessionTestValue(), 0);
  EXPECT_EQ(CmdUtils::UndoStepCount(SessionDataBase()), 0);
}

TEST_F(CommandsTest, UndoAfterAClosedDocumentLeavesTheDocumentAlone) {
  // One step that changed the session and a document; the document then closes.
  UIDRef document = session().NewDocument();
  ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
  ASSERT_EQ(SetSessionTestValue(4), kSuccess);
  {
    // The block limits the lifetime of both interface pointers, so they are released before the
    // document they point into is closed.
    InterfacePtr<IDocument> root(document, UseDefaultIID());
    InterfacePtr<ITestValue> documentValue(root->GetDocWorkSpace(), UseDefaultIID());
    // The document value is set directly rather than by a command of its own. Because the sequence
    // is open, the change still joins the step that holds the session's change to 4.
    documentValue->Set(40);
  }
  ASSERT_EQ(CmdUtils::EndCommandSequence(sequence), kSuccess);
  session().CloseDocument(document.GetDataBase());
  // The step still carries a part for a database that has been closed. Undo and redo have to pass
  // over that part and still move the session value from 4 to 0 and back.
  ASSERT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionTestValue(), 0);
  ASSERT_EQ(CmdUtils::RedoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(SessionTestValue(), 4);
}

TEST_F(CommandsTest, ScheduledCommandsRunInPriorityOrder) {
  InterfacePtr<ICommand> low = vctest::NewSetValueCommand(1);
  InterfacePtr<ICommand> high = vctest::NewSetValueCommand(2);
  // The low-priority command is scheduled first on purpose. In scheduling order the value would
  // end at 2; in priority order 2 is set first and 1 last, so the final 1 tells the two orders
  // apart.
  ASSERT_EQ(CmdUtils::ScheduleCommand(low, ICommand::kLowPriority), kSuccess);
  ASSERT_EQ(CmdUtils::ScheduleCommand(high, ICommand::kHighPriority), kSuccess);
  EXPECT_EQ(SessionTestValue(), 0) << "scheduled, not yet run";
  session().RunUntilIdle();
  EXPECT_EQ(SessionTestValue(), 1) << "the low-priority command ran last";
}

// Keeps the arguments of each Update call in order of arrival, so that a test can check both how
// often it was told and what it was told.
class RecordingObserver : public IObserver {
 public:
  struct Change {
    ClassID change;
    PMIID protocol;
    void* changedBy;
  };
  IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
  // Counting does nothing because the observer is a local variable of the test. A release must not
  // try to delete it.
  void AddRef() const override {}
  void Release() const override {}
  void Update(ClassID theChange, ISubject*, PMIID protocol, void* changedBy) override {
    changes.push_back(Change{theChange, protocol, changedBy});
  }
  std::vector<Change> changes;
};

TEST_F(CommandsTest, ObserversOfTheProtocolAreToldWithTheChanger) {
  InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
  InterfacePtr<ISubject> subject(workspace, UseDefaultIID());
  ASSERT_TRUE(subject);
  RecordingObserver interested;
  RecordingObserver other;
  // Both observers sit on the same subject and differ just in the protocol, so an empty list in
  // the second one shows that changes are filtered by protocol.
  subject->AttachObserver(&interested, IID_ITESTVALUE);
  subject->AttachObserver(&other, IID_ICOMMAND);

  InterfacePtr<ICommand> command = vctest::NewSetValueCommand(6);
  ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
  // The count is asserted first, because the next lines index the first element, which would be
  // undefined on an empty vector.
  ASSERT_EQ(interested.changes.size(), 1u);
  EXPECT_EQ(interested.changes[0].change, kTestSetValueCmdBoss);
  EXPECT_EQ(interested.changes[0].protocol, IID_ITESTVALUE);
  EXPECT_NE(interested.changes[0].changedBy, nullptr);
  EXPECT_TRUE(other.changes.empty());

  ASSERT_EQ(CmdUtils::UndoLast(SessionDataBase()), kSuccess);
  EXPECT_EQ(interested.changes.size(), 2u) << "undo tells observers again";

  // The observers are locals, so they are detached, each with the protocol it was attached under,
  // before they go out of scope.
  subject->DetachObserver(&interested, IID_ITESTVALUE);
  subject->DetachObserver(&other, IID_ICOMMAND);
}

TEST_F(CommandsTest, CommandNameIsTranslatedFromTheStringTable) {
  // The command is created but not processed: its name has to be available without running it.
  InterfacePtr<ICommand> command = vctest::NewSetValueCommand(1);
  EXPECT_EQ(command->GetName().GetUTF8String(), "Set Test Value");
}

// The host announces the commands that opt in as link commands to the
// responders of the link-command signals (the test plug-in records them).
class LinkCommandSignalsTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    log_ = home().path() / "events.log";
    // The log path lies in the home folder, so it is built after the base setup. The variable is
    // set before the session starts, so that it is already in place when the plug-ins load.
    environment_.Set("VC_TEST_EVENT_LOG", log_.string());
    StartSession();
    document_ = session().NewDocument();
    InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
    ASSERT_TRUE(manager);
    links_ = UIDList(document_.GetDataBase());
    for (const char* uri : {"https://h.test/a.png", "https://h.test/b.png"})
      links_.Append(manager->CreateLink(manager->CreateResource(URI(WideString(uri)))));
    // Drops whatever the setup itself caused to be logged, so each test sees just its own command.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(log_);
  }
  // Runs a command of the given class on both links. The value is passed on if the command has an
  // ITestValue and is otherwise ignored. The result is kept before the global error is cleared, so
  // a caller sees the failure but can go on.
  ErrorCode Process(ClassID commandClass, int32 value) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
    if (!command) return kFailure;
    command->SetItemList(links_);
    if (InterfacePtr<ITestValue> data(command, UseDefaultIID()); data) data->Set(value);
    const ErrorCode result = CmdUtils::ProcessCommand(command);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return result;
  }
  // A missing file reads as an empty string, which the tests take to mean that nothing was
  // announced.
  std::string Log() const { return std::filesystem::exists(log_) ? vctest::TempFolder::readFile(log_) : ""; }

  vctest::ScopedEnvironment environment_;  // restores the variable after the session quit
  std::filesystem::path log_;
  UIDRef document_;
  UIDList links_;
};

TEST_F(LinkCommandSignalsTest, LinkCommandIsAnnouncedBeforeAndAfter) {
  ASSERT_EQ(Process(kTestRelinkCmdBoss, 0), kSuccess);
  EXPECT_EQ(Log(), "before link command, 2 item(s), document\nafter link command, 2 item(s), document\n");
}

TEST_F(LinkCommandSignalsTest, FailedLinkCommandGetsNoAfterSignal) {
  EXPECT_EQ(Process(kTestRelinkCmdBoss, kTestFailingValue), kFailure);
  // The first signal goes out before the outcome is known, so its line stays even though the
  // command then fails.
  EXPECT_EQ(Log(), "before link command, 2 item(s), document\n");
}

TEST_F(LinkCommandSignalsTest, OtherCommandsAreNotAnnounced) {
  // The command succeeds on the same two links, so the empty log is not due to a command that had
  // nothing to do.
  ASSERT_EQ(Process(kTestDeleteLinksCmdBoss, 0), kSuccess);
  EXPECT_EQ(Log(), "");
}

TEST_F(LinkCommandSignalsTest, SignalNamesTheDatabaseTheCommandWorksOn) {
  // This value makes the command run a second link command on another database with no items. The
  // inner pair of lines must lie inside the outer pair, and the outer one must still name the
  // document afterwards.
  ASSERT_EQ(Process(kTestRelinkCmdBoss, kTestRelinkWithInnerCommand), kSuccess);
  EXPECT_EQ(Log(),
            "before link command, 2 item(s), document\n"
            "before link command, 0 item(s), other database\n"
            "after link command, 0 item(s), other database\n"
            "after link command, 2 item(s), document\n");
}

}  // namespace
