// AFile and CoreFileUtils on a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "AFile.h"
#include "CoreFileUtils.h"
#include "IDFile.h"
#include "vctest/TempFolder.h"

namespace {

// Tests paths and the file system behind them on a temporary folder that is filled the same way
// before each test: files with and without content, folders with and without entries, a link to a
// folder and a link to nothing. At() turns a name into a reference without requiring that the file
// exists. The tests on names and parents use no files at all, since those work on the text of the
// path.
class AFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Without a folder the names below would be joined to an empty path, so the set-up stops here.
    ASSERT_FALSE(folder_.path().string().empty());
    folder_.writeFile("full.txt", "12345");
    folder_.writeFile("zero.txt", "");
    std::filesystem::create_directory(folder_.child("empty-folder"));
    std::filesystem::create_directory(folder_.child("folder"));
    folder_.writeFile("folder/inside", "x");
    std::filesystem::create_symlink(folder_.child("folder"), folder_.child("link-to-folder"));
    // Nothing called "gone" is created, so the link leads nowhere.
    std::filesystem::create_symlink(folder_.child("gone"), folder_.child("dangling"));
  }
  AFile At(const std::string& name) const { return AFile(folder_.child(name)); }

  vctest::TempFolder folder_;
};

// The expected answers for one entry of the folder. The two kinds are separate columns, since
// something missing is neither.
struct QueryCase {
  const char* name;
  bool exists;
  bool isEmpty;
  bool isFile;
  bool isFolder;
  uint64 size;
};

TEST_F(AFileTest, QueriesDescribeWhatIsThere) {
  // Links are followed: the one to the folder answers as the folder does, and the dangling one as
  // a missing file. IsEmpty is true for what is missing too, so it does not tell an empty file
  // from none. Folders report size 0, even with contents.
  const std::vector<QueryCase> cases = {
      {"full.txt", true, false, true, false, 5},  {"zero.txt", true, true, true, false, 0},
      {"missing", false, true, false, false, 0},  {"empty-folder", true, true, false, true, 0},
      {"folder", true, false, false, true, 0},    {"link-to-folder", true, false, false, true, 0},
      {"dangling", false, true, false, false, 0},
  };
  for (const QueryCase& testCase : cases) {
    const AFile file = At(testCase.name);
    EXPECT_EQ(file.Exists(), testCase.exists) << testCase.name;
    EXPECT_EQ(file.IsEmpty(), testCase.isEmpty) << testCase.name;
    EXPECT_EQ(file.GetAttribute(1) != kFalse, testCase.isFile) << testCase.name;
    EXPECT_EQ(file.GetAttribute(AFile::kIsFolder) != kFalse, testCase.isFolder) << testCase.name;
    // A number that stands for no attribute answers false for whatever the path names.
    EXPECT_EQ(file.GetAttribute(7), kFalse) << testCase.name;
    EXPECT_EQ(file.GetSize(), testCase.size) << testCase.name;
  }
}

// A reference without a path answers the queries as a missing file would, and operations on it
// fail.
TEST_F(AFileTest, EmptyReferenceNamesNothing) {
  const AFile none;
  EXPECT_FALSE(none.HasPath());
  EXPECT_FALSE(none.Exists());
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.GetAttribute(AFile::kIsFolder), kFalse);
  EXPECT_NE(none.MakeDirectory(), kSuccess);
  EXPECT_NE(none.Delete(), kSuccess);
  EXPECT_EQ(none.GetSize(), 0u);
}

TEST_F(AFileTest, ModificationTimeFollowsTheFile) {
  const AFile file = At("full.txt");
  // Ten years back, far more than the coarsest time stamps of a file system could blur.
  const auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 10);
  std::filesystem::last_write_time(folder_.child("full.txt"), written);
  IDTime before(1);
  ASSERT_TRUE(file.GetAttribute(AFile::kModificationTime, before));
  std::filesystem::last_write_time(folder_.child("full.txt"), std::filesystem::file_time_type::clock::now());
  IDTime after;
  ASSERT_TRUE(file.GetAttribute(AFile::kModificationTime, after));
  EXPECT_LT(before, after);
  // The count of ticks starts before 1970, so a recent time must lie above the tick value of the
  // Unix epoch.
  EXPECT_GT(before.GetTime(), IDTime::kUnixEpochTicks);

  IDTime untouched(99);
  // Neither a missing file nor an unknown attribute may write to the output, so 99 has to survive
  // both calls.
  EXPECT_FALSE(At("missing").GetAttribute(AFile::kModificationTime, untouched));
  EXPECT_FALSE(file.GetAttribute(static_cast<AFile::TimeAttribute>(9), untouched));
  EXPECT_EQ(untouched.GetTime(), 99u);
}

struct AppendCase {
  const char* base;
  const char* name;
  const char* expected;  // "" when the name is refused
};

TEST(AFileAppendName, JoinsWithExactlyOneSlash) {
  // A refused name also clears the path: "/a" with "b/c" ends as "", not as "/a". Surplus slashes
  // at the end of the base shrink to one, and an empty base gets none, so the result stays
  // relative. "..x" is an ordinary name; "." and ".." are refused only when they are the whole
  // name.
  const std::vector<AppendCase> cases = {
      {"/a", "b", "/a/b"},       {"/a/", "b", "/a/b"}, {"/a//", "b", "/a/b"}, {"/", "b", "/b"}, {"", "b", "b"},
      {"rel", "b c", "rel/b c"}, {"/a", "b/c", ""},    {"/a", "..", ""},      {"/a", ".", ""},  {"/a", "", ""},
      {"/a", "..x", "/a/..x"},
  };
  for (const AppendCase& testCase : cases) {
    AFile file(testCase.base);
    const bool16 appended = file.AppendName(std::string(testCase.name));
    EXPECT_EQ(file.GetPath(), testCase.expected) << testCase.base << " + " << testCase.name;
    EXPECT_EQ(appended != kFalse, testCase.expected[0] != '\0') << testCase.base << " + " << testCase.name;
  }
  AFile file("/a");
  // The explicit length keeps the null inside the name; from a plain literal the string would be
  // just "x", which is acceptable.
  EXPECT_FALSE(file.AppendName(std::string("x\0y", 3)));
  AFile wide("/a");
  wide.AppendName(WideString(u"caf\u00E9"));
  // The wide character U+00E9 arrives in the path as its two UTF-8 bytes, C3 A9.
  EXPECT_EQ(wide.GetPath(), "/a/caf\xC3\xA9");
}

TEST(AFilePathParts, FileNameAndParent) {
  // A slash at the end is ignored, so "/a/b/" is named "b". The parent of "/" is "/" again: code
  // that climbs upwards has to stop there by itself, while a relative name ends at the empty path.
  const std::vector<std::vector<const char*>> cases = {
      // path, file name, parent
      {"/a/b/c.txt", "c.txt", "/a/b"},
      {"/a/b/", "b", "/a"},
      {"/a", "a", "/"},
      {"/", "", "/"},
      {"name", "name", ""},
      {"", "", ""},
  };
  for (const auto& testCase : cases) {
    const AFile file(testCase[0]);
    EXPECT_EQ(file.GetFileName(), testCase[1]) << testCase[0];
    EXPECT_EQ(file.GetParent().GetPath(), testCase[2]) << testCase[0];
  }
}

TEST_F(AFileTest, MakeDirectoryAndDelete) {
  AFile created = At("new");
  EXPECT_EQ(created.MakeDirectory(), kSuccess);
  EXPECT_TRUE(created.GetAttribute(AFile::kIsFolder));
  EXPECT_EQ(created.MakeDirectory(), kSuccess);  // already there

  EXPECT_NE(At("a/b").MakeDirectory(), kSuccess);  // parent missing
  // With kTrue the missing parent "a" is created on the way.
  EXPECT_EQ(At("a/b").MakeDirectory(kTrue), kSuccess);
  EXPECT_NE(At("full.txt").MakeDirectory(), kSuccess);  // a file is in the way

  // Delete does not empty a folder; DeleteDirectory with kFalse does that.
  EXPECT_NE(At("folder").Delete(), kSuccess);  // not empty
  EXPECT_TRUE(At("folder/inside").Exists());
  EXPECT_EQ(At("empty-folder").Delete(), kSuccess);
  EXPECT_FALSE(At("empty-folder").Exists());
  EXPECT_EQ(At("full.txt").Delete(), kSuccess);
  EXPECT_FALSE(At("full.txt").Exists());
  EXPECT_NE(At("full.txt").Delete(), kSuccess);        // nothing left to delete
  EXPECT_EQ(At("link-to-folder").Delete(), kSuccess);  // the link, not its target
  EXPECT_TRUE(At("folder/inside").Exists());
}

TEST_F(AFileTest, CoreFileUtilsConvertsPaths) {
  IDFile file;
  EXPECT_EQ(CoreFileUtils::UTF8ToAFile(folder_.child("full.txt"), file), kSuccess);
  EXPECT_EQ(file, At("full.txt"));
  // Filled beforehand to show that a successful conversion replaces the text and does not append
  // to it.
  std::string text = "old";
  EXPECT_EQ(CoreFileUtils::AFileToUTF8(file, text), kSuccess);
  EXPECT_EQ(text, folder_.child("full.txt"));

  EXPECT_NE(CoreFileUtils::UTF8ToAFile("", file), kSuccess);
  // Here a failure clears the output, unlike the time attribute above: the path from the earlier
  // call must be gone, so that nobody goes on using it.
  EXPECT_FALSE(file.HasPath());
  EXPECT_NE(CoreFileUtils::AFileToUTF8(IDFile(), text), kSuccess);
  EXPECT_TRUE(text.empty());
}

TEST_F(AFileTest, NonAsciiNamesReachTheSameFile) {
  // The file is created under these UTF-8 bytes but reached through a WideString, so the name has
  // to survive the way to wide characters and back without a byte changed.
  const std::string name = "\xE5\x86\x99\xE7\x9C\x9F-caf\xC3\xA9.jpg";
  folder_.writeFile(name, "abc");
  IDFile file;
  ASSERT_EQ(CoreFileUtils::UTF8ToAFile(folder_.path().string(), file), kSuccess);
  file.AppendName(WideString(name));
  EXPECT_TRUE(file.Exists());
  EXPECT_EQ(file.GetSize(), 3u);
  EXPECT_EQ(file.GetFileName(), name);
}

TEST_F(AFileTest, DeleteDirectoryWithAndWithoutContents) {
  // kTrue limits the call to empty folders; kFalse below removes the contents as well.
  EXPECT_NE(CoreFileUtils::DeleteDirectory(At("folder"), kTrue), kSuccess);
  EXPECT_TRUE(At("folder/inside").Exists());
  // A link to a folder is refused, and what it points at stays.
  EXPECT_NE(CoreFileUtils::DeleteDirectory(At("link-to-folder"), kFalse), kSuccess);
  EXPECT_TRUE(At("folder/inside").Exists());
  EXPECT_EQ(CoreFileUtils::DeleteDirectory(At("folder"), kFalse), kSuccess);
  EXPECT_FALSE(At("folder").Exists());
  // A plain file is refused even with kFalse, and it stays.
  EXPECT_NE(CoreFileUtils::DeleteDirectory(At("full.txt"), kFalse), kSuccess);
  EXPECT_TRUE(At("full.txt").Exists());
}

}  // namespace
