// ReadPropertiesFile and FindPropertiesFolder over real files in a
// temporary local application-data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CoreFileUtils.h"
#include "PropertiesTestSupport.h"
#include "vctest/ScopedEnvironment.h"
#include "config/PropertiesFile.h"
#include "vctest/TempFolder.h"

using vctest::ScopedEnvironment;

namespace {

using vctest::Describe;
using vctest::StandaloneProperties;

// The bytes of a literal, NUL bytes inside it included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

class PropertiesFileTest : public ::testing::Test {
 protected:
  void SetUp() override { environment_.Set("XDG_DATA_HOME", appData_.path().string()); }

  std::filesystem::path PropertiesFolder() const { return appData_.path() / "VarnelConnector"; }

  void WriteFile(const std::string& bytes) {
    std::filesystem::create_directories(PropertiesFolder());
    std::ofstream out(PropertiesFolder() / "VCKorvex.properties", std::ios::binary);
    out << bytes;
  }

  // Finds the folder as start-up does and reads the file into `object`.
  void ReadInto(StandaloneProperties& object) {
    IDFile folder;
    if (!FindPropertiesFolder(folder)) return;
    ReadPropertiesFile(object.properties, folder);
  }

  vctest::TempFolder appData_;
  ScopedEnvironment environment_;
};

struct FileCase {
  const char* name;
  std::string bytes;
  std::vector<std::pair<std::string, std::string>> expected;
};

class PropertiesFileCaseTest : public PropertiesFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(PropertiesFileCaseTest, AppliesTheValidLines) {
  WriteFile(GetParam().bytes);
  StandaloneProperties object;
  ReadInto(object);
  for (const auto& [key, value] : GetParam().expected) EXPECT_EQ(Describe(object.properties, key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesFileCaseTest,
    ::testing::Values(FileCase{"LineFeeds",
                               "vc.uid=u\nvc.connect_timeout=30\nvc.connect_timeout=45\n",
                               {{"vc.uid", "u"}, {"vc.connect_timeout", "45"}}},
                      FileCase{"CarriageReturnLineFeeds",
                               "vc.uid=u\r\nvc.html_linking=0\r\nvc.connect_timeout=30\r\n",
                               {{"vc.uid", "u"}, {"vc.html_linking", "false"}, {"vc.connect_timeout", "30"}}},
                      FileCase{"NoFinalLineEnd", "vc.uid=u\nvc.connect_timeout=30", {{"vc.connect_timeout", "30"}}},
                      FileCase{"LoneCarriageReturnKeptInLastLine", "vc.pw=p\r", {{"vc.pw", "p\r"}}},
                      FileCase{"CarriageReturnInsideLineKept", "vc.pw=a\rb\r\n", {{"vc.pw", "a\rb"}}},
                      FileCase{"BlankLinesAndComments", "\n\n# vc.uid=x\nvc.uid=y\n\n", {{"vc.uid", "y"}}},
                      FileCase{"NulBytesBetweenValidLines",
                               Bytes("vc.uid=a\n\0\0\0=\0\nvc.connect_timeout\0=5\nvc.transfer_timeout=7\n"),
                               {{"vc.uid", "a"}, {"vc.connect_timeout", "120"}, {"vc.transfer_timeout", "7"}}},
                      FileCase{"InvalidUTF8BetweenValidLines",
                               "vc.uid=a\n\xFF\xFE\xC3=\x80\nvc.pw=\xFF\nvc.connect_timeout=9\n",
                               {{"vc.uid", "a"}, {"vc.pw", "\xFF"}, {"vc.connect_timeout", "9"}}},
                      FileCase{"Utf8ByteOrderMarkSpoilsFirstKey",
                               "\xEF\xBB\xBFvc.uid=a\nvc.pw=b\n",
                               {{"vc.uid", "user"}, {"vc.pw", "b"}}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(PropertiesFileTest, TenMegabyteLineBetweenValidLines) {
  std::string bytes = "vc.uid=before\nvc.pw=";
  bytes.append(10 * 1024 * 1024, 'x');
  bytes.append("\nvc.connect_timeout=33\n");
  WriteFile(bytes);
  StandaloneProperties object;
  ReadInto(object);
  EXPECT_EQ(object.properties.GetUID(), "before");
  EXPECT_EQ(object.properties.GetPW().size(), 10u * 1024 * 1024);
  EXPECT_EQ(object.properties.GetConnectTimeout(), 33u);
}

TEST_F(PropertiesFileTest, NoFolderOrFileChangesNothing) {
  IDFile folder;
  EXPECT_FALSE(FindPropertiesFolder(folder)) << "no VarnelConnector folder yet";
  std::filesystem::create_directories(PropertiesFolder());
  ASSERT_TRUE(FindPropertiesFolder(folder));
  EXPECT_EQ(folder.GetPath(), PropertiesFolder().string());
  StandaloneProperties object;
  ReadPropertiesFile(object.properties, folder);
  EXPECT_TRUE(object.properties.HasCredentials());
  EXPECT_EQ(object.properties.GetCredentials(), "user:");
}

TEST_F(PropertiesFileTest, EmptyFileAndFolderInPlaceOfTheFileChangeNothing) {
  WriteFile("");
  StandaloneProperties object;
  ReadInto(object);
  EXPECT_EQ(object.properties.GetUID(), "user");
  std::filesystem::remove(PropertiesFolder() / "VCKorvex.properties");
  std::filesystem::create_directories(PropertiesFolder() / "VCKorvex.properties" / "inner");
  ReadInto(object);
  EXPECT_EQ(object.properties.GetUID(), "user");
}

TEST_F(PropertiesFileTest, FileThatCannotBeOpenedChangesNothing) {
  // A link to itself cannot be opened by any user, root included (ELOOP).
  std::filesystem::create_directories(PropertiesFolder());
  std::filesystem::create_symlink("VCKorvex.properties", PropertiesFolder() / "VCKorvex.properties");
  StandaloneProperties object;
  object.properties.SetUID("before");
  object.properties.SetConnectTimeout(17);
  ReadInto(object);
  EXPECT_EQ(object.properties.GetUID(), "before");
  EXPECT_EQ(object.properties.GetConnectTimeout(), 17u);
}

TEST_F(PropertiesFileTest, FileWithoutReadPermissionChangesNothing) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads a file without read permission; FileThatCannotBeOpenedChangesNothing covers root";
  }
  WriteFile("vc.uid=x\n");
  std::filesystem::permissions(PropertiesFolder() / "VCKorvex.properties", std::filesystem::perms::none);
  StandaloneProperties object;
  object.properties.SetUID("before");
  ReadInto(object);
  EXPECT_EQ(object.properties.GetUID(), "before");
}

TEST_F(PropertiesFileTest, NoApplicationDataFolder) {
  environment_.Set("XDG_DATA_HOME", (appData_.path() / "missing").string());
  environment_.Unset("HOME");
  IDFile folder;
  EXPECT_FALSE(FindPropertiesFolder(folder));
}

TEST_F(PropertiesFileTest, CacheFolderFromTheFile) {
  const std::filesystem::path cache = appData_.path() / "cache folder";
  std::filesystem::create_directories(cache);
  WriteFile("vc.cache_dir=" + cache.string() + "\r\nvc.cache_limit=100001\nvc.cache_limit=250\n");
  StandaloneProperties object;
  ReadInto(object);
  EXPECT_EQ(object.properties.GetCacheDir().GetPath(), cache.string());
  EXPECT_EQ(object.properties.GetCacheLimit(), 250u);
}

}  // namespace
