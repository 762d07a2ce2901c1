// The model plug-in's start-up/shutdown service with the real properties and
// cache: the properties are read before the cache starts, and quitting trims
// the cache only under a non-zero limit.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostFixture.h"

namespace {

namespace fs = std::filesystem;

class StartupShutdownTest : public vctest::HostTest {
 protected:
  void WriteProperties(const std::string& text) {
    home().folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties", text);
  }
  // Fills the cache folder with `count` files of `size` bytes, oldest first.
  void FillCache(const fs::path& cache, int count, std::size_t size) {
    fs::create_directories(cache);
    auto now = fs::file_time_type::clock::now();
    for (int index = 0; index < count; ++index) {
      fs::path file = cache / ("web-" + std::to_string(index) + "-1-x.bin");
      vctest::TempFolder::writeFileAtomically(file, std::string(size, 'x'));
      fs::last_write_time(file, now - std::chrono::hours(count - index));
    }
  }
  static std::uintmax_t FolderSize(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) total += entry.file_size();
    return total;
  }
};

TEST_F(StartupShutdownTest, ConfiguredCacheFolderIsUsedFromTheFirstStart) {
  fs::path base = home().path() / "configured";
  fs::create_directories(base);
  WriteProperties("vc.cache_dir=" + base.string() + "\n");
  StartSession();
  EXPECT_TRUE(fs::is_directory(base / "VarnelConnector" / "Cache"));
  EXPECT_FALSE(fs::exists(home().LocalAppDataFolder() / "VarnelConnector" / "Cache"));
}

TEST_F(StartupShutdownTest, WithoutPropertiesTheCacheLivesInApplicationData) {
  StartSession();
  EXPECT_TRUE(fs::is_directory(home().LocalAppDataFolder() / "VarnelConnector" / "Cache"));
}

TEST_F(StartupShutdownTest, QuitTrimsTheCacheUnderANonZeroLimitOnly) {
  struct Case {
    const char* properties;
    bool trimmed;
  };
  for (const Case& testCase : {Case{"vc.cache_limit=1\n", true}, Case{"vc.cache_limit=0\n", false}}) {
    fs::path cache = home().LocalAppDataFolder() / "VarnelConnector" / "Cache";
    fs::remove_all(cache);
    WriteProperties(testCase.properties);
    StartSession();
    // Filled after start-up, so only the trim at quit can bring it down.
    FillCache(cache, 8, 256 * 1024);
    ASSERT_TRUE(QuitSession().empty());
    if (testCase.trimmed) {
      EXPECT_LE(FolderSize(cache), 786432u) << testCase.properties;
      EXPECT_TRUE(fs::exists(cache / "web-7-1-x.bin")) << "the newest file stays";
    } else {
      EXPECT_EQ(FolderSize(cache), 8u * 256 * 1024) << testCase.properties;
    }
  }
}

}  // namespace
