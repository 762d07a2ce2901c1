// FileUtils and the file operations of CoreFileUtils.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <vector>

#include "CoreFileUtils.h"
#include "FileUtils.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Tests reading, writing, copying and creating files on a temporary folder, with the weight on
// what remains after a failure. Content and Names are the two witnesses: one gives the bytes of a
// file, the other lists the folder, so a forgotten temporary file shows up as an extra name. The
// failures are real ones, brought about by a file-size limit, folder permissions, or a target that
// cannot be replaced. A derived fixture points TMPDIR at the same folder to watch temporary files
// being made.
class FileUtilsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().string().empty()); }
  IDFile At(const std::string& name) const { return IDFile(folder_.child(name)); }
  std::string Content(const std::string& name) const {
    std::string content;
    EXPECT_TRUE(FileUtils::ReadFile(At(name), content)) << name;
    return content;
  }
  // Sorted because a directory listing comes in no particular order; entries in subfolders are not
  // included.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path().string())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  vctest::TempFolder folder_;
};

// Lets unique_ptr close the file. It is not called for a null pointer, so a refused open can be
// held in the same way.
struct Closer {
  void operator()(FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<FILE, Closer>;

TEST_F(FileUtilsTest, OpenFileAcceptsOnlyFopenModes) {
  folder_.writeFile("f", "old");
  // The file exists beforehand, as the "r" modes need. The "w" modes empty it on the way, which
  // does not matter because only the opening is checked.
  const std::vector<const char*> accepted = {"r", "w", "a", "rb", "wb", "ab", "r+", "w+", "a+", "rb+", "r+b"};
  for (const char* mode : accepted) {
    FilePointer file(FileUtils::OpenFile(At("f"), mode));
    EXPECT_NE(file, nullptr) << mode;
  }
  // Some C libraries accept extra letters such as "e" and "x" or ignore what they do not know;
  // these must be refused before the mode gets that far.
  const std::vector<const char*> refused = {"", "x", "rw", "re", "wx", "R", "r ", "rbb", "b"};
  for (const char* mode : refused) {
    FilePointer file(FileUtils::OpenFile(At("f"), mode));
    EXPECT_EQ(file, nullptr) << mode;
  }
  EXPECT_EQ(FileUtils::OpenFile(At("f"), nullptr), nullptr);
  EXPECT_EQ(FileUtils::OpenFile(IDFile(), "r"), nullptr);
  EXPECT_EQ(FileUtils::OpenFile(At("missing"), "r"), nullptr);
}

TEST_F(FileUtilsTest, AppendModeCreatesAndAppends) {
  // The file is closed at the end of each round, which flushes the first record before the second
  // open.
  for (const char* record : {"one\n", "two\n"}) {
    FilePointer file(FileUtils::OpenFile(At("log"), "a"));
    ASSERT_NE(file, nullptr);
    std::fputs(record, file.get());
  }
  EXPECT_EQ(Content("log"), "one\ntwo\n");
}

TEST_F(FileUtilsTest, WriteFileAtomicallyCreatesAndReplaces) {
  // The length is given so that the null in the middle is part of the data; a text-based write
  // would stop after "a".
  EXPECT_EQ(FileUtils::WriteFileAtomically(At("data"), std::string("a\0b", 3)), kSuccess);
  EXPECT_EQ(Content("data"), std::string("a\0b", 3));
  EXPECT_EQ(FileUtils::WriteFileAtomically(At("data"), "new"), kSuccess);
  EXPECT_EQ(Content("data"), "new");
  EXPECT_EQ(FileUtils::WriteFileAtomically(At("empty"), ""), kSuccess);
  EXPECT_TRUE(At("empty").Exists());
  EXPECT_EQ(Names(), (std::vector<std::string>{"data", "empty"}));  // no temporary file left
}

TEST_F(FileUtilsTest, FailedRenameLeavesTargetAndRemovesTemporary) {
  // Renaming a file over a non-empty folder fails for every user, root included.
  fs::create_directory(folder_.child("target"));
  // With an entry inside, the folder cannot be replaced by a rename.
  folder_.writeFile("target/keep", "kept");
  EXPECT_NE(FileUtils::WriteFileAtomically(At("target"), "new"), kSuccess);
  EXPECT_EQ(Content("target/keep"), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"target"}));
}

TEST_F(FileUtilsTest, WriteThatFailsPartWayKeepsTheOldFile) {
  // A file-size limit of one byte fails the write part way for every user,
  // root included (EFBIG), as a full disk would. SIGXFSZ is ignored so that
  // the failure is a result, not the end of the process.
  folder_.writeFile("data", "old");
  struct rlimit previous {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Only the soft limit is lowered. The hard limit stays, since without privileges it could not be
  // raised again afterwards.
  const struct rlimit oneByte {1, previous.rlim_max};
  // Has to come before the limit is set: the default action of the signal ends the process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &oneByte), 0);
  // The result is kept and checked after the limit is lifted, because test output written to a
  // file would run into the same limit.
  const ErrorCode result = FileUtils::WriteFileAtomically(At("data"), "new and longer");
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_NE(result, kSuccess);
  EXPECT_EQ(Content("data"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"data"})) << "the temporary file is removed";
}

TEST_F(FileUtilsTest, ReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root ignores folder permissions; WriteThatFailsPartWayKeepsTheOldFile covers root";
  }
  folder_.writeFile("data", "old");
  // Without write permission no new file can be made in the folder, so the temporary one already
  // fails.
  fs::permissions(folder_.path().string(), fs::perms::owner_read | fs::perms::owner_exec);
  const ErrorCode result = FileUtils::WriteFileAtomically(At("data"), "new");
  // Restored before the checks, so that the folder can be cleaned up again whatever they find.
  fs::permissions(folder_.path().string(), fs::perms::owner_all);
  EXPECT_NE(result, kSuccess);
  EXPECT_EQ(Content("data"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"data"}));
}

TEST_F(FileUtilsTest, WriteFileAtomicallyRefusesBadTargets) {
  EXPECT_NE(FileUtils::WriteFileAtomically(IDFile(), "x"), kSuccess);
  EXPECT_NE(FileUtils::WriteFileAtomically(At("no-such-folder/data"), "x"), kSuccess);
  // A path that ends in a slash names a folder, not a file to write.
  EXPECT_NE(FileUtils::WriteFileAtomically(IDFile(folder_.path().string() + "/"), "x"), kSuccess);
  EXPECT_TRUE(Names().empty());
}

// A write through a symbolic link replaces the file the link names and keeps
// the link: relative and absolute links, a chain, a link to a file not made
// yet. The target's permissions stay the owner's.
TEST_F(FileUtilsTest, WriteFileAtomicallyFollowsSymbolicLinksToTheirFile) {
  folder_.writeFile("real", "old");
  // A mode other than the usual defaults, so that it can be recognised after the replacements.
  fs::permissions(folder_.child("real"), fs::perms(0640));
  fs::create_directory(folder_.child("sub"));
  // A relative target counts from the folder of the link, not from the current one: "../real" seen
  // from "sub" is the file next to "sub". The chain adds a second step and must still end there.
  fs::create_symlink("../real", folder_.child("sub/relative"));
  fs::create_symlink(folder_.child("real"), folder_.child("absolute"));
  fs::create_symlink("sub/relative", folder_.child("chain"));
  fs::create_symlink("later", folder_.child("dangling"));
  struct Case {
    const char* through;
    const char* file;
  };
  for (const Case& testCase : {Case{"sub/relative", "real"}, Case{"absolute", "real"}, Case{"chain", "real"},
                               Case{"dangling", "later"}}) {
    // The text differs in each round, so a write that did nothing cannot pass on the content of
    // the round before.
    const std::string content = std::string("through ") + testCase.through;
    ASSERT_EQ(FileUtils::WriteFileAtomically(At(testCase.through), content), kSuccess) << testCase.through;
    // symlink_status looks at the link itself; plain status would follow it and report the file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_.child(testCase.through)))) << testCase.through;
    EXPECT_EQ(Content(testCase.file), content) << testCase.through;
  }
  // Three writes have replaced the file by now, and each had to carry the mode over.
  EXPECT_EQ(fs::status(folder_.child("real")).permissions(), fs::perms(0640));
  EXPECT_EQ(Names(), (std::vector<std::string>{"absolute", "chain", "dangling", "later", "real", "sub"}));
}

// What is not a regular file is never replaced: a FIFO, a folder, a link to
// either, and a link loop; nothing is left behind. (A device node is refused
// by the same check; the test makes none, since only root may, and never
// touches the system's own.)
TEST_F(FileUtilsTest, WriteFileAtomicallyRefusesTargetsThatAreNotRegularFiles) {
  // Opening a FIFO for writing can wait for a reader without end, so the refusal has to come
  // before any such open.
  ASSERT_EQ(::mkfifo(folder_.child("fifo").c_str(), 0600), 0);
  fs::create_directory(folder_.child("folder"));
  fs::create_symlink("fifo", folder_.child("to-fifo"));
  fs::create_symlink("folder", folder_.child("to-folder"));
  // The two links name each other, so following them never reaches a file and has to be given up.
  fs::create_symlink("loop-b", folder_.child("loop-a"));
  fs::create_symlink("loop-a", folder_.child("loop-b"));
  for (const char* target : {"fifo", "folder", "to-fifo", "to-folder", "loop-a"}) {
    EXPECT_NE(FileUtils::WriteFileAtomically(At(target), "x"), kSuccess) << target;
  }
  EXPECT_TRUE(fs::is_fifo(folder_.child("fifo")));
  EXPECT_TRUE(fs::is_directory(folder_.child("folder")));
  // A temporary file moved into the folder, rather than over it, would be found here.
  EXPECT_TRUE(fs::is_empty(folder_.child("folder")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "folder", "loop-a", "loop-b", "to-fifo", "to-folder"}));
}

TEST_F(FileUtilsTest, ReadFileLeavesOutputOnFailure) {
  std::string out = "unchanged";
  EXPECT_FALSE(FileUtils::ReadFile(At("missing"), out));
  EXPECT_FALSE(FileUtils::ReadFile(IDFile(folder_.path().string()), out));  // a folder
  // Both failed reads came before this, so neither a missing file nor a folder touches the output.
  EXPECT_EQ(out, "unchanged");
  std::string large(200000, 'z');
  // A null far into a long file: reading has to go by length, and over more than a small buffer.
  large[123456] = '\0';
  folder_.writeFile("large", large);
  EXPECT_TRUE(FileUtils::ReadFile(At("large"), out));
  EXPECT_EQ(out, large);
}

TEST_F(FileUtilsTest, CopyFileReplacesTargetWholly) {
  std::string content(100000, 'c');
  folder_.writeFile("source", content);
  ::chmod(folder_.child("source").c_str(), 0640);
  folder_.writeFile("target", "old old old");
  // The first flag refuses a target that exists, the second keeps the modification time. With both
  // off the old file is replaced, and the copy takes on the source's mode.
  EXPECT_EQ(CoreFileUtils::CopyFileW(At("source"), At("target"), kFalse, kFalse), kSuccess);
  EXPECT_EQ(Content("target"), content);
  EXPECT_EQ(fs::status(folder_.child("target")).permissions(), fs::perms(0640));

  EXPECT_NE(CoreFileUtils::CopyFileW(At("source"), At("target"), kTrue, kFalse), kSuccess);
  EXPECT_NE(CoreFileUtils::CopyFileW(At("missing"), At("other"), kFalse, kFalse), kSuccess);
  EXPECT_NE(CoreFileUtils::CopyFileW(IDFile(folder_.path().string()), At("other"), kFalse, kFalse), kSuccess);
  // The failed copies must not leave a begun "other" behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"source", "target"}));
}

TEST_F(FileUtilsTest, CopyFileCanKeepTheModificationTime) {
  folder_.writeFile("source", "s");
  // A thousand hours back, so a copy that gets the present time is clearly newer.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1000);
  fs::last_write_time(folder_.child("source"), old);
  ASSERT_EQ(CoreFileUtils::CopyFileW(At("source"), At("kept"), kFalse, kTrue), kSuccess);
  ASSERT_EQ(CoreFileUtils::CopyFileW(At("source"), At("fresh"), kFalse, kFalse), kSuccess);
  EXPECT_EQ(fs::last_write_time(folder_.child("kept")), old);
  EXPECT_GT(fs::last_write_time(folder_.child("fresh")), old);
}

// Sends temporary files into the test's own folder, where Names can see them. The base set-up runs
// first because it checks that the folder exists.
class TemporaryFileTest : public FileUtilsTest {
 protected:
  void SetUp() override {
    FileUtilsTest::SetUp();
    environment_.Set("TMPDIR", folder_.path().string());
  }
  vctest::ScopedEnvironment environment_;
};

TEST_F(TemporaryFileTest, CreatesDistinctPrivateFiles) {
  IDFile first;
  IDFile second;
  ASSERT_EQ(CoreFileUtils::CreateUniqueTempFile("VCHTTP", ".jpg", first), kSuccess);
  ASSERT_EQ(CoreFileUtils::CreateUniqueTempFile("VCHTTP", ".jpg", second), kSuccess);
  EXPECT_NE(first, second);
  for (const IDFile& file : {first, second}) {
    EXPECT_EQ(file.GetParent().GetPath(), folder_.path().string());
    EXPECT_EQ(file.GetFileName().rfind("VCHTTP", 0), 0u);
    // Prefix, six characters that make the name unique, and suffix: 6 + 6 + 4 = 16.
    EXPECT_EQ(file.GetFileName().size(), std::string("VCHTTP").size() + 6 + 4);
    EXPECT_TRUE(file.GetAttribute(AFile::kIsRegularFile));
    EXPECT_TRUE(file.IsEmpty());
    // Readable and writable for the owner and nobody else (0600), right from the creation.
    EXPECT_EQ(fs::status(file.GetPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(TemporaryFileTest, RefusesSlashesInNameParts) {
  IDFile file(std::string("unchanged"));
  // A slash in either part could lead out of the temporary folder, so both are refused, with the
  // output left alone and no file made.
  EXPECT_NE(CoreFileUtils::CreateUniqueTempFile("../x", ".jpg", file), kSuccess);
  EXPECT_NE(CoreFileUtils::CreateUniqueTempFile("VCHTTP", "./../x", file), kSuccess);
  EXPECT_EQ(file.GetPath(), "unchanged");
  EXPECT_TRUE(Names().empty());
}

TEST(FileUtilsAppFolder, HoldsTheRunningProgram) {
  IDFile folder;
  ASSERT_TRUE(FileUtils::GetAppFolder(folder));
  EXPECT_TRUE(folder.GetAttribute(AFile::kIsFolder));
  // The name of the program these tests are built into; if the build target is renamed, this has
  // to follow.
  folder.AppendName(std::string("strings_unit_tests"));
  EXPECT_TRUE(folder.GetAttribute(AFile::kIsRegularFile));
}

}  // namespace
