// Session data and documents across restarts, and damaged files: a clear
// error, no crash, and the file left exactly as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HostFixture.h"
#include "HostIDs.h"
#include "IDataBase.h"
#include "TestValueAccess.h"
#include "databases/DatabaseFile.h"

namespace {

namespace fs = std::filesystem;
using vctest::DocumentTestValue;
using vctest::SessionTestValue;
using vctest::SetSessionTestValue;
using vctest::TempFolder;

// Runs a host session through saves, restarts and files altered on disk, then compares what comes
// back with what went in. The base fixture starts a session on the "good" test plug-ins and offers
// a helper that saves a document carrying a chosen value. Two parameterised fixtures build on it:
// each case supplies a function that spoils the bytes of a file the host has just written, and the
// error or report that must follow. A separate fixture has plug-ins log their life-cycle events to
// a file, whose text is compared after the session has quit.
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
    // The value reaches the document by way of the session: a new document takes a copy, so this
    // must come before NewDocument. As a side effect the session itself keeps the last value
    // passed in.
    EXPECT_EQ(SetSessionTestValue(value), kSuccess);
    UIDRef document = session().NewDocument();
    fs::path path = home().path() / name;
    std::string error;
    // A fatal assertion would need a function returning void; this one returns the path, so a
    // failed save is recorded and the helper goes on.
    EXPECT_EQ(session().SaveDocument(document.GetDataBase(), path.string(), error), kSuccess) << error;
    // Closed here so that no document stays open when a test goes on; DamagedDocumentTest ends by
    // expecting an empty list of documents.
    session().CloseDocument(document.GetDataBase());
    return path;
  }
};

TEST_F(PersistenceTest, SessionValueSurvivesARestart) {
  // The default is 0, so a value that was lost on the way could not pass for 42.
  ASSERT_EQ(SetSessionTestValue(42), kSuccess);
  RestartSession();
  EXPECT_EQ(SessionTestValue(), 42);
  EXPECT_EQ(CmdUtils::UndoStepCount(vctest::SessionDataBase()), 0) << "undo history does not persist";
}

TEST_F(PersistenceTest, NewDocumentCopiesTheSessionValueAndKeepsIt) {
  fs::path early = SaveDocumentWithValue(1, "early.vcdoc");
  // This moves the session from 1 to 2 after the first document was saved; that document must
  // still answer 1 below.
  fs::path late = SaveDocumentWithValue(2, "late.vcdoc");
  RestartSession();
  std::string error;
  IDataBase* earlyDocument = session().OpenDocument(early.string(), error);
  ASSERT_NE(earlyDocument, nullptr) << error;
  IDataBase* lateDocument = session().OpenDocument(late.string(), error);
  ASSERT_NE(lateDocument, nullptr) << error;
  EXPECT_EQ(DocumentTestValue(UIDRef(earlyDocument, earlyDocument->GetRootUID())), 1);
  EXPECT_EQ(DocumentTestValue(UIDRef(lateDocument, lateDocument->GetRootUID())), 2);
  // Opening the document that holds 1 does not write back to the session, which keeps the last
  // value set, 2.
  EXPECT_EQ(SessionTestValue(), 2);
}

struct Damage {
  // Used as the suffix of the test's name, so it has to be unique in the list and made of letters
  // and digits.
  std::string name;
  // Takes the bytes of the intact file and returns what is written in their place.
  std::function<std::string(std::string)> apply;
  std::string errorContains;
};

// WithParamInterface adds the parameter alone, because the fixture already gets testing::Test
// through its base; TestWithParam would bring in a second one.
class DamagedDocumentTest : public PersistenceTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDocumentTest, OpenFailsClearlyAndLeavesTheFile) {
  fs::path path = SaveDocumentWithValue(5, "doc.vcdoc");
  std::string damaged = GetParam().apply(TempFolder::readFile(path));
  home().folder().writeFile("doc.vcdoc", damaged);
  std::string error;
  EXPECT_EQ(session().OpenDocument(path.string(), error), nullptr);
  EXPECT_NE(error.find(GetParam().errorContains), std::string::npos) << error;
  EXPECT_NE(error.find(path.string()), std::string::npos) << "the error names the file: " << error;
  // The comparison is with the spoilt bytes, so a failed open may neither repair the file nor cut
  // it short.
  EXPECT_EQ(TempFolder::readFile(path), damaged);
  // A document that failed to open must not stay behind in the session half made.
  EXPECT_TRUE(session().Documents().empty());
}

// The first two cases keep the start of a real file and are reported as damaged; the other two
// have nothing of it and are told apart as no database at all. The flip changes a single bit in
// the middle and leaves the length alone, while the cut takes the last 7 bytes.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDocumentTest,
    ::testing::Values(
        Damage{"FlippedByte", [](std::string bytes) { bytes[bytes.size() / 2] ^= 0x40; return bytes; }, "damaged"},
        Damage{"Truncated", [](std::string bytes) { return bytes.substr(0, bytes.size() - 7); }, "damaged"},
        Damage{"Empty", [](std::string) { return std::string(); }, "not a host database"},
        Damage{"OtherFormat", [](std::string) { return std::string("%PDF-1.7 something else entirely, long enough"); },
               "not a host database"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A save writes the document object by object, a piece at a time: the file
// holds what an image of the whole database encodes to (its checksum right
// across the pieces), the data of a boss and of an implementation no plug-in
// provides among it, in their places.
TEST_F(PersistenceTest, ASaveWritesTheImageOfEveryObjectIncludingDataNobodyReads) {
  // Encodes a number as four bytes, lowest first: 2 becomes 02 00 00 00, and 0x01020304 becomes 04
  // 03 02 01. Inside this test the name hides the type int32.
  const auto int32 = [](uint32 value) {
    std::string bytes;
    for (int index = 0; index < 4; ++index) bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    return bytes;
  };
  // The same slot goes into a boss the host knows and into one it does not, so both ways of
  // carrying data along are covered.
  const host::StoredSlot unknownSlot{PMIID{0x7FFF01}, ImplementationID{0x7FFF02}, "kept as it was"};
  host::DatabaseImage image;
  image.kind = host::DatabaseKind::kDocument;
  image.root = 1;
  // One above the highest UID used below, 8.
  image.next = 9;
  image.objects.push_back({1, kDocBoss,
                           {{IID_IDOCUMENT, kDocumentImpl, int32(2)},
                            {IID_ILINKMANAGER, kLinkManagerImpl, int32(0) + int32(0)},
                            unknownSlot}});
  // An object without slots has to survive as well. The UIDs jump from 2 to 7 on purpose: a save
  // that numbered objects afresh would show up in the check for 7.
  image.objects.push_back({2, kDocWorkspaceBoss, {}});
  // The second slot has no bytes at all; it must come back as a slot and not be dropped as empty.
  image.objects.push_back({7, ClassID{0x7FFF03}, {unknownSlot, {PMIID{0x7FFF04}, ImplementationID{0x7FFF05}, ""}}});
  // Larger than a piece of the writing: the file and its checksum come in several.
  std::string large(700'000, '\0');
  // The pattern repeats every 251 bytes (index 36 gives 252 % 251 = 1), so a piece that is lost,
  // doubled or out of place shows up unless the shift happens to be a multiple of 251.
  for (std::size_t index = 0; index < large.size(); ++index) large[index] = static_cast<char>(index * 7 % 251);
  image.objects.push_back({8, ClassID{0x7FFF03}, {{PMIID{0x7FFF04}, ImplementationID{0x7FFF05}, large}}});
  const fs::path opened = home().folder().writeFile("opened.vcdoc", host::EncodeDatabaseImage(image));
  std::string error;
  IDataBase* document = session().OpenDocument(opened.string(), error);
  ASSERT_NE(document, nullptr) << error;
  // Saved under a second name, so the bytes read back come from this save and not from the file
  // encoded above.
  const fs::path saved = home().path() / "saved.vcdoc";
  ASSERT_EQ(session().SaveDocument(document, saved.string(), error), kSuccess) << error;
  const std::string bytes = TempFolder::readFile(saved);
  host::DatabaseImage read;
  ASSERT_TRUE(host::DecodeDatabaseImage(bytes, read, error)) << error;
  // Decoding alone would accept any readable file; encoding the result again and comparing ties
  // the bytes of the save to those of the encoder.
  EXPECT_EQ(host::EncodeDatabaseImage(read), bytes);
  // Fatal, because the checks below index into the list; the same goes for the slot counts.
  ASSERT_EQ(read.objects.size(), 4u);
  ASSERT_EQ(read.objects[3].slots.size(), 1u);
  EXPECT_EQ(read.objects[3].slots[0].bytes, large);
  // Opening and saving used up no UID, so the next one to hand out is still 9.
  EXPECT_EQ(read.next, 9u);
  EXPECT_EQ(read.objects[2].uid, 7u);
  EXPECT_EQ(read.objects[2].classID, ClassID{0x7FFF03});
  ASSERT_EQ(read.objects[2].slots.size(), 2u);
  EXPECT_EQ(read.objects[2].slots[0].bytes, unknownSlot.bytes);
  EXPECT_EQ(read.objects[2].slots[1].iid, PMIID{0x7FFF04});
  // The unknown slot was put last in the root object and is looked for at the back, so its place
  // is checked along with its data.
  const std::vector<host::StoredSlot>& root = read.objects[0].slots;
  ASSERT_FALSE(root.empty());
  EXPECT_EQ(root.back().implementation, unknownSlot.implementation);
  EXPECT_EQ(root.back().bytes, unknownSlot.bytes);
  session().CloseDocument(document);
}

TEST_F(PersistenceTest, MissingDocumentIsAClearError) {
  std::string error;
  EXPECT_EQ(session().OpenDocument((home().path() / "absent.vcdoc").string(), error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(PersistenceTest, SessionDataFileIsNotADocument) {
  ASSERT_EQ(SetSessionTestValue(3), kSuccess);
  // Quitting is what writes the session data, so after the restart there is a file to try to open.
  RestartSession();
  std::string error;
  EXPECT_EQ(session().OpenDocument(SessionDataFile().string(), error), nullptr);
  // The file is a sound database of another kind, hence an error different from the "not a host
  // database" of foreign content.
  EXPECT_NE(error.find("not a document"), std::string::npos) << error;
}

// Session data that cannot be read as such (damaged, empty, written in a
// newer format) is reported once, saying what to do; the file is kept aside
// under a new name, byte for byte, and the settings of this session are
// saved again.
struct UnreadableSessionData {
  std::string name;
  std::function<std::string(std::string)> spoil;
  std::string reason;  // part of the report
};

class UnreadableSessionDataTest : public PersistenceTest, public ::testing::WithParamInterface<UnreadableSessionData> {
 protected:
  // Finds the set-aside files by the start of their name, whatever follows the dash. The order of
  // a directory listing is unspecified, which does not matter while the tests expect exactly one.
  std::vector<fs::path> KeptFiles() const {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(home().ProfileFolder())) {
      // With a start position of 0, rfind can match only at the beginning, which makes this a test
      // for a prefix.
      if (entry.path().filename().string().rfind("SessionData.vcdb.unreadable-", 0) == 0) kept.push_back(entry.path());
    }
    return kept;
  }
  std::vector<std::string> SessionDataLines() {
    std::vector<std::string> lines;
    for (const std::string& line : diagnostics()) {
      if (line.find("session data") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
};

TEST_P(UnreadableSessionDataTest, IsReportedOnceKeptAsideAndSettingsAreSavedAgain) {
  ASSERT_EQ(SetSessionTestValue(8), kSuccess);
  // The session has to be gone before the file is spoilt: quitting writes the file and would
  // replace the spoilt bytes.
  ASSERT_TRUE(QuitSession().empty());
  const std::string spoilt = GetParam().spoil(TempFolder::readFile(SessionDataFile()));
  TempFolder::writeFileAtomically(SessionDataFile(), spoilt);

  StartSession();
  // The 8 set before is not recovered from the spoilt file; 0 is the default.
  EXPECT_EQ(SessionTestValue(), 0) << "defaults in force";
  const std::vector<fs::path> kept = KeptFiles();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(TempFolder::readFile(kept[0]), spoilt) << "kept byte for byte";
  // The old name is free again because the file was moved, not copied; a new file appears there
  // with the next save.
  EXPECT_FALSE(fs::exists(SessionDataFile()));
  const std::vector<std::string> lines = SessionDataLines();
  ASSERT_EQ(lines.size(), 1u) << "reported once";
  EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(kept[0].string()), std::string::npos) << "names where it was kept: " << lines[0];
  EXPECT_NE(lines[0].find("renaming it back"), std::string::npos) << "says what to do: " << lines[0];

  ASSERT_EQ(SetSessionTestValue(9), kSuccess);
  // This quit writes the 9 under the usual name, next to the file kept aside.
  ASSERT_TRUE(QuitSession().empty());
  StartSession();
  EXPECT_EQ(SessionTestValue(), 9) << "the settings were saved again";
  // The count covers both starts: it is still the one line from the first.
  EXPECT_EQ(SessionDataLines().size(), 1u) << "nothing more to report the next time";
  // The second start neither removes the kept file nor adds another.
  EXPECT_EQ(KeptFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, UnreadableSessionDataTest,
    ::testing::Values(
        UnreadableSessionData{"Damaged", [](std::string bytes) { bytes[bytes.size() - 1] ^= 0x01; return bytes; },
                              "damaged"},
        UnreadableSessionData{"Empty", [](std::string) { return std::string(); }, "empty"},
        UnreadableSessionData{"NewerFormat",
                              [](std::string bytes) {
                                host::DatabaseImage image;
                                std::string error;
                                // There is no way to fail the test from here with a message, so
                                // unreadable input yields text that is no database and the check
                                // of the reported reason fails instead.
                                if (!host::DecodeDatabaseImage(bytes, image, error)) return std::string("undecodable");
                                // Encoding the image again gives it a checksum that fits, so the
                                // version is the one thing wrong and the file is not taken for a
                                // damaged one.
                                image.version = host::kDatabaseFormatVersion + 1;
                                return host::EncodeDatabaseImage(image);
                              },
                              "newer vchost"}),
    [](const ::testing::TestParamInfo<UnreadableSessionData>& info) { return info.param.name; });

// Gives the test plug-ins a log file through an environment variable. The variable must be set
// before StartSession, because loading a plug-in is already an event to be logged.
class LifecycleTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void SetUp() override {
    HostTest::SetUp();
    log_ = home().path() / "events.log";
    ::setenv("VC_TEST_EVENT_LOG", log_.c_str(), 1);
  }
  void TearDown() override {
    // The base tears down first, while the variable is still set, so events up to the end go to
    // this test's log. Clearing it afterwards keeps it from tests that follow in the same process.
    HostTest::TearDown();
    ::unsetenv("VC_TEST_EVENT_LOG");
  }
  fs::path log_;
};

TEST_F(LifecycleTest, ServicesStartInOrderAndShutDownInReverse) {
  StartSession();
  UIDRef document = session().NewDocument();
  ASSERT_TRUE(document.IsValid());
  // Shutdown and unload are logged during the quit, so the log is complete only after it.
  ASSERT_TRUE(QuitSession().empty());
  // Comparing the whole text checks order, completeness and absence of extra events in one go: 1
  // before 2 on the way up, 2 before 1 on the way down, with load and unload outermost.
  EXPECT_EQ(TempFolder::readFile(log_), "load\nstartup 1\nstartup 2\nnew document\nshutdown 2\nshutdown 1\nunload\n");
}

}  // namespace
