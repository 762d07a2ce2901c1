// Where the cache folder goes: the base folder rules, and which files count as
// inside it.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IDFile.h"
#include "cache/CacheFolder.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

class CacheFolderTest : public ::testing::Test {
 protected:
  // A user id that is not this process's: "nobody".
  static constexpr uid_t kOtherUser = 65534;

  vctest::TempFolder temp_{"vccachefolder"};
};

TEST_F(CacheFolderTest, MakesVarnelConnectorThenCacheInsideTheBase) {
  IDFile folder;
  ASSERT_TRUE(CacheFolder::MakeCacheFolder(IDFile(temp_.path().string()), folder));
  EXPECT_EQ(folder.GetPath(), (temp_.path() / "VarnelConnector" / "Cache").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder.GetPath()));
  IDFile again;
  EXPECT_TRUE(CacheFolder::MakeCacheFolder(IDFile(temp_.path().string()), again)) << "existing folders are fine";
  EXPECT_EQ(again, folder);
}

TEST_F(CacheFolderTest, RefusesBasesWhereTheFoldersCannotBeAndSaysWhy) {
  struct Case {
    const char* label;
    std::filesystem::path base;
    std::string problem;
  };
  temp_.writeFile("file-base", "x");
  temp_.writeFile("blocked/VarnelConnector", "a file in the way");
  temp_.writeFile("blocked-cache/VarnelConnector/Cache", "a file in the way");
  const std::vector<Case> cases = {
      {"no base", {}, "no folder"},
      {"missing base", temp_.path() / "missing", (temp_.path() / "missing").string() + ": No such file or directory"},
      {"base is a file", temp_.path() / "file-base", (temp_.path() / "file-base").string() + ": not a folder"},
      {"VarnelConnector cannot be created", temp_.path() / "blocked",
       (temp_.path() / "blocked" / "VarnelConnector").string() + ": not a folder"},
      {"Cache cannot be created", temp_.path() / "blocked-cache",
       (temp_.path() / "blocked-cache" / "VarnelConnector" / "Cache").string() + ": not a folder"},
  };
  for (const Case& testCase : cases) {
    IDFile folder("/previous");
    std::string problem;
    EXPECT_FALSE(CacheFolder::MakeCacheFolder(IDFile(testCase.base.string()), folder, &problem)) << testCase.label;
    EXPECT_EQ(folder.GetPath(), "/previous") << testCase.label;
    EXPECT_EQ(problem, testCase.problem) << testCase.label;
  }
}

TEST_F(CacheFolderTest, LocalApplicationDataFolderIsCreatedWhenMissing) {
  vctest::ScopedEnvironment environment;
  {
    environment.Set("XDG_DATA_HOME", temp_.path().string());
    IDFile folder;
    ASSERT_TRUE(CacheFolder::QueryLocalAppDataFolder(folder));
    EXPECT_EQ(folder.GetPath(), temp_.path().string());
  }
  {
    // A fresh home has no data folder yet.
    const std::string missing = (temp_.path() / "fresh" / "share").string();
    environment.Set("XDG_DATA_HOME", missing);
    IDFile folder;
    ASSERT_TRUE(CacheFolder::QueryLocalAppDataFolder(folder));
    EXPECT_EQ(folder.GetPath(), missing);
    EXPECT_TRUE(std::filesystem::is_directory(missing));
  }
  {
    // A file in the way: the folder cannot be made, and the reference is left alone.
    const std::filesystem::path blocked = temp_.writeFile("blocked", "not a folder");
    environment.Set("XDG_DATA_HOME", (blocked / "share").string());
    IDFile folder("/previous");
    EXPECT_FALSE(CacheFolder::QueryLocalAppDataFolder(folder));
    EXPECT_EQ(folder.GetPath(), "/previous");
  }
}

// App data moved to another disk leaves a link where a folder was. A link
// to a folder of this user is followed, and the cache folder is the resolved
// path, so that walking and trimming never pass through a link.
TEST_F(CacheFolderTest, LinksToFoldersOfThisUserAreFollowedToTheResolvedPath) {
  struct Case {
    const char* label;
    bool productIsLink;
    bool cacheIsLink;
    bool chained;  // the product link leads to another link first
  };
  for (const Case& testCase : {Case{"VarnelConnector a link", true, false, false},
                               Case{"Cache a link", false, true, false},
                               Case{"both links", true, true, false},
                               Case{"a link to a link", true, false, true}}) {
    const vctest::TempFolder disk("vccachedisk");
    const std::filesystem::path base = temp_.path() / testCase.label;
    std::filesystem::create_directories(base);
    const std::filesystem::path moved = disk.path() / "moved";
    std::filesystem::create_directories(moved);
    std::filesystem::path product = base / "VarnelConnector";
    if (testCase.productIsLink) {
      std::filesystem::path target = moved;
      if (testCase.chained) {
        target = disk.path() / "hop";
        std::filesystem::create_directory_symlink(moved, target);
      }
      std::filesystem::create_directory_symlink(target, product);
      product = moved;
    } else {
      std::filesystem::create_directories(product);
    }
    std::filesystem::path cache = product / "Cache";
    if (testCase.cacheIsLink) {
      const std::filesystem::path cacheTarget = disk.path() / "cache-elsewhere";
      std::filesystem::create_directories(cacheTarget);
      std::filesystem::create_directory_symlink(cacheTarget, cache);
      cache = cacheTarget;
    }
    IDFile folder;
    std::string problem;
    ASSERT_TRUE(CacheFolder::MakeCacheFolder(IDFile(base.string()), folder, &problem)) << testCase.label << ": " << problem;
    EXPECT_EQ(folder.GetPath(), std::filesystem::canonical(cache).string()) << testCase.label;
    EXPECT_FALSE(std::filesystem::is_symlink(folder.GetPath())) << testCase.label;
    EXPECT_TRUE(std::filesystem::is_directory(cache)) << testCase.label;
  }
}

// A link that leads to something other than a folder of this user is not
// used, and nothing is made through it.
TEST_F(CacheFolderTest, LinksToAnythingButAFolderOfThisUserAreRefusedWithTheReason) {
  const vctest::TempFolder elsewhere("vccachetarget");
  const std::filesystem::path file = elsewhere.writeFile("a-file", "x");
  struct Case {
    const char* label;
    std::filesystem::path target;  // empty: the link points at itself
    std::string problem;           // after "BASE/VarnelConnector: "
  };
  const std::vector<Case> cases = {
      {"link to a file", file, "a symbolic link to " + file.string() + ", which is not a folder"},
      {"dangling link", elsewhere.path() / "gone", "a symbolic link that leads nowhere: No such file or directory"},
      {"link to itself", {}, "a symbolic link that leads nowhere: Too many levels of symbolic links"},
  };
  for (const Case& testCase : cases) {
    const std::filesystem::path base = temp_.path() / testCase.label;
    std::filesystem::create_directories(base);
    const std::filesystem::path link = base / "VarnelConnector";
    std::filesystem::create_symlink(testCase.target.empty() ? link : testCase.target, link);
    IDFile folder("/previous");
    std::string problem;
    EXPECT_FALSE(CacheFolder::MakeCacheFolder(IDFile(base.string()), folder, &problem)) << testCase.label;
    EXPECT_EQ(folder.GetPath(), "/previous") << testCase.label;
    EXPECT_EQ(problem, link.string() + ": " + testCase.problem) << testCase.label;
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "gone")) << "nothing made through a link";
}

// Another user's folder, reached through a link or in place of the cache's
// own, is not used: trimming would delete files that are not the cache's.
TEST_F(CacheFolderTest, FoldersOfAnotherUserAreRefusedWithTheReason) {
  const std::string owner = "a folder owned by uid ";
  const std::string notMine = ", not by this user (uid " + std::to_string(::geteuid()) + ")";
  // A link to a folder of another user. As root, one is given away; any other
  // user finds one in "/", which root owns.
  const vctest::TempFolder elsewhere("vccacheforeign");
  std::filesystem::path foreign = "/";
  uid_t foreignOwner = 0;
  if (::geteuid() == 0) {
    foreign = elsewhere.path() / "foreign";
    std::filesystem::create_directories(foreign);
    foreignOwner = kOtherUser;
    ASSERT_EQ(::chown(foreign.c_str(), kOtherUser, kOtherUser), 0);
  }
  const std::filesystem::path linkBase = temp_.path() / "linked";
  std::filesystem::create_directories(linkBase);
  std::filesystem::create_directory_symlink(foreign, linkBase / "VarnelConnector");
  IDFile folder("/previous");
  std::string problem;
  EXPECT_FALSE(CacheFolder::MakeCacheFolder(IDFile(linkBase.string()), folder, &problem));
  EXPECT_EQ(folder.GetPath(), "/previous");
  EXPECT_EQ(problem, (linkBase / "VarnelConnector").string() + ": a symbolic link to " + foreign.string() + ", " + owner +
                         std::to_string(foreignOwner) + notMine);
  EXPECT_FALSE(std::filesystem::exists(foreign / "Cache")) << "nothing made in another user's folder";

  // The cache's own folder itself owned by another user: only root can make one.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const std::filesystem::path ownedBase = temp_.path() / "owned";
  std::filesystem::create_directories(ownedBase / "VarnelConnector" / "Cache");
  ASSERT_EQ(::chown((ownedBase / "VarnelConnector" / "Cache").c_str(), kOtherUser, kOtherUser), 0);
  EXPECT_FALSE(CacheFolder::MakeCacheFolder(IDFile(ownedBase.string()), folder, &problem));
  EXPECT_EQ(folder.GetPath(), "/previous");
  EXPECT_EQ(problem, (ownedBase / "VarnelConnector" / "Cache").string() + ": " + owner + std::to_string(kOtherUser) + notMine);
}

TEST_F(CacheFolderTest, OnlyEntriesDirectlyInTheCacheFolderCountAsInside) {
  const IDFile cache("/data/VarnelConnector/Cache");
  struct Case {
    const char* path;
    bool inside;
  };
  const std::vector<Case> cases = {
      {"/data/VarnelConnector/Cache/https-1-2-a.png", true},
      {"/data/VarnelConnector/Cache/.VCHTTP-abcdef.part", true},
      {"/data/VarnelConnector/Cache", false},
      {"/data/VarnelConnector/Cache/..", false},
      {"/data/VarnelConnector/Cache/.", false},
      {"/data/VarnelConnector/Cache/../x", false},
      {"/data/VarnelConnector/Cache/sub/x", false},
      {"/data/VarnelConnector/Cachex/y", false},
      {"/etc/passwd", false},
      {"", false},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(CacheFolder::IsDirectlyInside(IDFile(testCase.path), cache), testCase.inside) << testCase.path;
  }
  EXPECT_TRUE(CacheFolder::IsDirectlyInside(IDFile("/data/VarnelConnector/Cache/a"), IDFile("/data/VarnelConnector/Cache/")));
}

}  // namespace
