// Atomic downloads into the cache folder: temporary names, the rename onto the
// cache name, and what is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "FileUtils.h"
#include "IDFile.h"
#include "cache/CacheDownload.h"
#include "vctest/TempFolder.h"

namespace {

class CacheDownloadTest : public ::testing::Test {
 protected:
  // The cache file is only named here, not created. temp_, folder_ and cacheFile_ must stay
  // declared in this order, since each is built from the one before.
  CacheDownloadTest() : folder_(temp_.makeFolder("Cache")), cacheFile_((folder_ / "https-1-5-pic.png").string()) {}

  // The status of the read is dropped, so a failed read shows up only when the caller compares the
  // bytes.
  std::string Read(const std::filesystem::path& path) {
    std::string bytes;
    FileUtils::ReadFile(IDFile(path.string()), bytes);
    return bytes;
  }

  vctest::TempFolder temp_{"vccachedownload"};
  std::filesystem::path folder_;
  IDFile cacheFile_;
};

TEST_F(CacheDownloadTest, TemporaryFilesAreNewPrivateAndRecognisable) {
  IDFile first;
  IDFile second;
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(cacheFile_, first), kSuccess);
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(cacheFile_, second), kSuccess);
  // Two downloads of the same cache name get different files, so they cannot write into each
  // other.
  EXPECT_NE(first, second);
  for (const IDFile& file : {first, second}) {
    // The temporary file shares the folder of its target because a rename is atomic only within
    // one file system.
    EXPECT_EQ(std::filesystem::path(file.GetPath()).parent_path(), folder_);
    EXPECT_TRUE(CacheDownload::IsTemporaryName(file.GetFileName())) << file.GetFileName();
    EXPECT_TRUE(file.Exists());
    EXPECT_TRUE(file.IsEmpty());
    struct stat information {};
    ASSERT_EQ(::stat(file.GetPath().c_str(), &information), 0);
    // Read and write for the owner and nothing for anyone else, whatever the cache file's own
    // permissions are.
    EXPECT_EQ(information.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(CacheDownload::IsTemporaryName("https-1-5-pic.png"));
  EXPECT_FALSE(CacheDownload::IsTemporaryName(".VCHTTP-.part")) << "prefix and suffix alone are not a made name";
}

TEST_F(CacheDownloadTest, CommitRenamesTheWholeDownloadOntoTheCacheName) {
  // A zero-byte leftover of an earlier failed download is replaced.
  ASSERT_EQ(FileUtils::WriteFileAtomically(cacheFile_, ""), kSuccess);
  IDFile temporary;
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(cacheFile_, temporary), kSuccess);
  ASSERT_EQ(FileUtils::WriteFileAtomically(temporary, "downloaded bytes"), kSuccess);
  ASSERT_EQ(CacheDownload::CommitTemporaryFile(temporary, cacheFile_), kSuccess);
  EXPECT_EQ(Read(cacheFile_.GetPath()), "downloaded bytes");
  EXPECT_FALSE(temporary.Exists());
}

TEST_F(CacheDownloadTest, CommitReplacesALinkInsteadOfWritingThroughIt) {
  const std::filesystem::path outside = temp_.writeFile("outside.txt", "keep me");
  std::filesystem::create_symlink(outside, cacheFile_.GetPath());
  IDFile temporary;
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(cacheFile_, temporary), kSuccess);
  ASSERT_EQ(FileUtils::WriteFileAtomically(temporary, "new"), kSuccess);
  // Renaming replaces the directory entry itself, so the link goes and its target is not opened.
  // Writing to the cache name would have changed outside.txt instead.
  ASSERT_EQ(CacheDownload::CommitTemporaryFile(temporary, cacheFile_), kSuccess);
  EXPECT_EQ(Read(outside), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(cacheFile_.GetPath()));
  EXPECT_EQ(Read(cacheFile_.GetPath()), "new");
}

TEST_F(CacheDownloadTest, CommitRefusesFilesThatAreNotTemporaryDownloadsOfThatFolder) {
  const std::filesystem::path other = temp_.makeFolder("Other");
  IDFile temporary;
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(cacheFile_, temporary), kSuccess);
  const IDFile elsewhere((other / "https-1-5-pic.png").string());
  // The source is a real temporary download, so the refusal comes from the target alone, which
  // lies in another folder.
  EXPECT_EQ(CacheDownload::CommitTemporaryFile(temporary, elsewhere), kFailure);
  EXPECT_FALSE(elsewhere.Exists());

  // The reverse case: this file lies in the right folder, so only its name, not that of a
  // temporary download, can be the reason for refusal.
  const IDFile plain(temp_.writeFile("Cache/plain.txt", "plain").string());
  EXPECT_EQ(CacheDownload::CommitTemporaryFile(plain, cacheFile_), kFailure);
  EXPECT_TRUE(plain.Exists()) << "a refused source is left alone";
  EXPECT_FALSE(cacheFile_.Exists());
}

TEST_F(CacheDownloadTest, DiscardDeletesOnlyTemporaryDownloads) {
  IDFile temporary;
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(cacheFile_, temporary), kSuccess);
  CacheDownload::DiscardTemporaryFile(temporary);
  EXPECT_FALSE(temporary.Exists());
  ASSERT_EQ(FileUtils::WriteFileAtomically(cacheFile_, "cached"), kSuccess);
  // Given an ordinary cached file, the call must do nothing; otherwise a mistaken discard would
  // delete cached data.
  CacheDownload::DiscardTemporaryFile(cacheFile_);
  EXPECT_TRUE(cacheFile_.Exists());
}

TEST_F(CacheDownloadTest, NoTemporaryFileWithoutAFolder) {
  // Holds a recognisable path, so the last check can tell that a failed call leaves its output as
  // it was.
  IDFile untouched("/unchanged");
  EXPECT_EQ(CacheDownload::CreateTemporaryFile(IDFile(), untouched), kFailure);
  // A missing folder is a failure too: it is not created on the way.
  EXPECT_EQ(CacheDownload::CreateTemporaryFile(IDFile((folder_ / "missing" / "x.png").string()), untouched), kFailure);
  EXPECT_EQ(untouched.GetPath(), "/unchanged");
}

}  // namespace
