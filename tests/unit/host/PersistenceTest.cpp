// Session data and documents across restarts, and damaged files: a clear
// error, no crash, and the file left exactly as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HostFixture.h"
#include "IDataBase.h"
#include "TestValueAccess.h"

namespace {

namespace fs = std::filesystem;
using vctest::DocumentTestValue;
using vctest::SessionTestValue;
using vctest::SetSessionTestValue;
using vctest::TempFolder;

// Starts a session on the "good" plug-in before each test, so test bodies can set values at once.
// Tests that need the files at rest quit or restart that session themselves.
class PersistenceTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
  }
  fs::path SessionDataFile() const { return home().ProfileFolder() / "SessionData.vcdb"; }
  // Creates a document holding `value` (copied from the session) and saves it.
  fs::path SaveDocumentWithValue(int32 value, const std::string& name) {
    // The value has to be in the session before NewDocument, since a document takes its copy when
    // it is made. As a side effect the session keeps `value` after the helper returns.
    EXPECT_EQ(SetSessionTestValue(value), kSuccess);
    UIDRef document = session().NewDocument();
    fs::path path = home().path() / name;
    std::string error;
    EXPECT_EQ(session().SaveDocument(document.GetDataBase(), path.string(), error), kSuccess) << error;
    // Closing leaves the saved file as the only copy, so a later OpenDocument has to read the
    // disk, and the list of open documents is empty again.
    session().CloseDocument(document.GetDataBase());
    return path;
  }
};

TEST_F(PersistenceTest, SessionValueSurvivesARestart) {
  ASSERT_EQ(SetSessionTestValue(42), kSuccess);
  // The value read below can only have come from the session data file, because the session that
  // set it is gone.
  RestartSession();
  EXPECT_EQ(SessionTestValue(), 42);
  EXPECT_EQ(CmdUtils::UndoStepCount(vctest::SessionDataBase()), 0) << "undo history does not persist";
}

// The second save moves the session value from 1 to 2. After the restart the early document must
// still say 1, which shows that it holds its own copy and does not read the session's; the session
// itself ends on 2, the last value set.
TEST_F(PersistenceTest, NewDocumentCopiesTheSessionValueAndKeepsIt) {
  fs::path early = SaveDocumentWithValue(1, "early.vcdoc");
  fs::path late = SaveDocumentWithValue(2, "late.vcdoc");
  RestartSession();
  std::string error;
  IDataBase* earlyDocument = session().OpenDocument(early.string(), error);
  ASSERT_NE(earlyDocument, nullptr) << error;
  IDataBase* lateDocument = session().OpenDocument(late.string(), error);
  ASSERT_NE(lateDocument, nullptr) << error;
  EXPECT_EQ(DocumentTestValue(UIDRef(earlyDocument, earlyDocument->GetRootUID())), 1);
  EXPECT_EQ(DocumentTestValue(UIDRef(lateDocument, lateDocument->GetRootUID())), 2);
  EXPECT_EQ(SessionTestValue(), 2);
}

// One way to spoil a saved document: `apply` gets the whole file as bytes and returns what
// replaces it, and `errorContains` is a part of the message that opening must then give.
struct Damage {
  std::string name;
  std::function<std::string(std::string)> apply;
  std::string errorContains;
};

class DamagedDocumentTest : public PersistenceTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDocumentTest, OpenFailsClearlyAndLeavesTheFile) {
  fs::path path = SaveDocumentWithValue(5, "doc.vcdoc");
  std::string damaged = GetParam().apply(TempFolder::readFile(path));
  // Written over the file that `path` names; the read at the end compares that same path with
  // `damaged`, so opening may neither repair nor rewrite it.
  home().folder().writeFile("doc.vcdoc", damaged);
  std::string error;
  EXPECT_EQ(session().OpenDocument(path.string(), error), nullptr);
  EXPECT_NE(error.find(GetParam().errorContains), std::string::npos) << error;
  EXPECT_NE(error.find(path.string()), std::string::npos) << "the error names the file: " << error;
  EXPECT_EQ(TempFolder::readFile(path), damaged);
  // A failed open must not leave a half-opened document in the session's list. The helper closed
  // its own document, so the list is empty unless OpenDocument added to it.
  EXPECT_TRUE(session().Documents().empty());
}

// The first two cases keep the start of the file and expect "damaged": one flips a bit in the
// middle byte and leaves the length alone, the other cuts the last 7 bytes. The last two have no
// host content at all and expect "not a host database". The lambda at the end turns `name` into
// the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDocumentTest,
    ::testing::Values(
        Damage{"FlippedByte", [](std::string bytes) { bytes[bytes.size() / 2] ^= 0x40; return bytes; }, "damaged"},
        Damage{"Truncated", [](std::string bytes) { return bytes.substr(0, bytes.size() - 7); }, "damaged"},
        Damage{"Empty", [](std::string) { return std::string(); }, "not a host database"},
        Damage{"OtherFormat", [](std::string) { return std::string("%PDF-1.7 something else entirely, long enough"); },
               "not a host database"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(PersistenceTest, MissingDocumentIsAClearError) {
  std::string error;
  EXPECT_EQ(session().OpenDocument((home().path() / "absent.vcdoc").string(), error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(PersistenceTest, SessionDataFileIsNotADocument) {
  // Setting a value and restarting puts a session data file on disk, so the open is refused for
  // the kind of file and not because there is nothing to read.
  ASSERT_EQ(SetSessionTestValue(3), kSuccess);
  RestartSession();
  std::string error;
  EXPECT_EQ(session().OpenDocument(SessionDataFile().string(), error), nullptr);
  EXPECT_NE(error.find("not a document"), std::string::npos) << error;
}

TEST_F(PersistenceTest, DamagedSessionDataStartsWithDefaultsAndIsLeftAlone) {
  ASSERT_EQ(SetSessionTestValue(8), kSuccess);
  // The session has to be over before its file is changed; one still running could save again and
  // replace the damage.
  ASSERT_TRUE(QuitSession().empty());
  std::string damaged = TempFolder::readFile(SessionDataFile());
  // Flips the lowest bit of the last byte, so the length stays right and only a check of the
  // content can notice.
  damaged[damaged.size() - 1] ^= 0x01;
  TempFolder::writeFileAtomically(SessionDataFile(), damaged);

  StartSession();
  // 0 is told apart from both other outcomes: 8 would mean the damaged file was used, and -1000
  // that the plug-in's interface is not there.
  EXPECT_EQ(SessionTestValue(), 0) << "defaults in force";
  bool reported = false;
  for (const std::string& line : diagnostics()) reported = reported || line.find("session data") != std::string::npos;
  EXPECT_TRUE(reported);
  // A changed value gives this session something to save, so the quit below is a real chance to
  // overwrite the file. Without it the last comparison would prove little.
  ASSERT_EQ(SetSessionTestValue(9), kSuccess);
  ASSERT_TRUE(QuitSession().empty());
  EXPECT_EQ(TempFolder::readFile(SessionDataFile()), damaged) << "the damaged file was not overwritten";
}

// Leaves the session to the test body, because the log variable must be set before the plug-in
// loads for "load" to be recorded.
class LifecycleTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    log_ = home().path() / "events.log";
    ::setenv("VC_TEST_EVENT_LOG", log_.c_str(), 1);
  }
  // The variable belongs to the whole process, so it is removed for the tests that follow, but
  // only after the base teardown, which may still write to the log.
  void TearDown() override {
    HostTest::TearDown();
    ::unsetenv("VC_TEST_EVENT_LOG");
  }
  fs::path log_;
};

TEST_F(LifecycleTest, ServicesStartInOrderAndShutDownInReverse) {
  StartSession();
  UIDRef document = session().NewDocument();
  ASSERT_TRUE(document.IsValid());
  ASSERT_TRUE(QuitSession().empty());
  // Read after the quit, since the last three lines are written during shutdown. The whole text is
  // compared, so an extra, repeated or misplaced event fails too: 1 starts before 2, and 2 stops
  // before 1.
  EXPECT_EQ(TempFolder::readFile(log_), "load\nstartup 1\nstartup 2\nnew document\nshutdown 2\nshutdown 1\nunload\n");
}

}  // namespace
