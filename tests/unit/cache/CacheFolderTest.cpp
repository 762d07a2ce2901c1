// Where the cache folder goes: the base folder rules, and which files count as
// inside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IDFile.h"
#include "cache/CacheFolder.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

// Runs the static functions of CacheFolder against real folders below a temporary one, which is
// new for each test. The tests cover making the two nested folders under a base, finding the local
// data folder through XDG_DATA_HOME, and deciding from a path whether a file belongs to the cache.
// The functions that fill in a folder return false on failure and leave the caller's IDFile as it
// was.
class CacheFolderTest : public ::testing::Test {
 protected:
  vctest::TempFolder temp_{"vccachefolder"};
};

TEST_F(CacheFolderTest, MakesVarnelConnectorThenCacheInsideTheBase) {
  IDFile folder;
  // Only the two folders below the base are created. The base itself has to exist already; a
  // missing one is refused, as the next test shows.
  ASSERT_TRUE(CacheFolder::MakeCacheFolder(IDFile(temp_.path().string()), folder));
  EXPECT_EQ(folder.GetPath(), (temp_.path() / "VarnelConnector" / "Cache").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder.GetPath()));
  IDFile again;
  EXPECT_TRUE(CacheFolder::MakeCacheFolder(IDFile(temp_.path().string()), again)) << "existing folders are fine";
  EXPECT_EQ(again, folder);
}

TEST_F(CacheFolderTest, RefusesBasesWhereTheFoldersCannotBe) {
  struct Case {
    const char* label;
    std::filesystem::path base;
  };
  temp_.writeFile("file-base", "x");
  temp_.writeFile("blocked/VarnelConnector", "a file in the way");
  // Here VarnelConnector is a real folder and only Cache is taken by a file, so the call fails at
  // its last step. In the case before, it already fails at the first.
  temp_.writeFile("blocked-cache/VarnelConnector/Cache", "a file in the way");
  const std::vector<Case> cases = {
      {"no base", {}},
      {"missing base", temp_.path() / "missing"},
      {"base is a file", temp_.path() / "file-base"},
      {"VarnelConnector cannot be created", temp_.path() / "blocked"},
      {"Cache cannot be created", temp_.path() / "blocked-cache"},
  };
  for (const Case& testCase : cases) {
    // Filled beforehand, so that a failed call which wrote to it would be noticed.
    IDFile folder("/previous");
    EXPECT_FALSE(CacheFolder::MakeCacheFolder(IDFile(testCase.base.string()), folder)) << testCase.label;
    EXPECT_EQ(folder.GetPath(), "/previous") << testCase.label;
  }
}

TEST_F(CacheFolderTest, LocalApplicationDataFolderIsCreatedWhenMissing) {
  vctest::ScopedEnvironment environment;
  {
    environment.Set("XDG_DATA_HOME", temp_.path().string());
    IDFile folder;
    // The variable's folder comes back as it is, with no product folder added; that is left to
    // MakeCacheFolder.
    ASSERT_TRUE(CacheFolder::QueryLocalAppDataFolder(folder));
    EXPECT_EQ(folder.GetPath(), temp_.path().string());
  }
  {
    // A fresh home has no data folder yet.
    const std::string missing = (temp_.path() / "fresh" / "share").string();
    environment.Set("XDG_DATA_HOME", missing);
    IDFile folder;
    // Two levels are missing here, "fresh" and "share", so the parents have to be created as well.
    ASSERT_TRUE(CacheFolder::QueryLocalAppDataFolder(folder));
    EXPECT_EQ(folder.GetPath(), missing);
    EXPECT_TRUE(std::filesystem::is_directory(missing));
  }
  {
    // A file in the way: the folder cannot be made, and the reference is left alone.
    const std::filesystem::path blocked = temp_.writeFile("blocked", "not a folder");
    // Asks for a folder below a regular file, which cannot be created.
    environment.Set("XDG_DATA_HOME", (blocked / "share").string());
    IDFile folder("/previous");
    EXPECT_FALSE(CacheFolder::QueryLocalAppDataFolder(folder));
    EXPECT_EQ(folder.GetPath(), "/previous");
  }
}

TEST_F(CacheFolderTest, ALinkInPlaceOfTheProductFolderIsNotUsed) {
  const vctest::TempFolder elsewhere("vccachetarget");
  const std::filesystem::path base = temp_.path() / "base";
  std::filesystem::create_directories(base);
  // The link leads to an existing folder, so following it would work and Cache would be created
  // there. The call must fail because VarnelConnector is a link, not because the target is out of
  // reach.
  std::filesystem::create_directory_symlink(elsewhere.path(), base / "VarnelConnector");
  IDFile cache;
  EXPECT_FALSE(CacheFolder::MakeCacheFolder(IDFile(base.string()), cache));
  EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "Cache")) << "nothing made through the link";
}

TEST_F(CacheFolderTest, OnlyEntriesDirectlyInTheCacheFolderCountAsInside) {
  const IDFile cache("/data/VarnelConnector/Cache");
  struct Case {
    const char* path;
    bool inside;
  };
  // The false cases each rule out a simpler check. "Cachex/y" shares the text prefix, "Cache/../x"
  // starts with the folder but leads out of it, "sub/x" is one level too deep, and the folder does
  // not count as inside itself.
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
  // A trailing slash on the cache folder makes no difference to the answer.
  EXPECT_TRUE(CacheFolder::IsDirectlyInside(IDFile("/data/VarnelConnector/Cache/a"), IDFile("/data/VarnelConnector/Cache/")));
}

}  // namespace
