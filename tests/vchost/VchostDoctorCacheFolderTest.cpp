// vchost doctor on the cache folder: a "VarnelConnector" folder moved to
// another disk behind a link is followed, and a cache that is not in use (its
// "Cache" folder a link to another user's folder) is reported with the reason.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/TempFolder.h"

namespace {

class VchostDoctorCacheFolderTest : public ::testing::Test {
 protected:
  // The application data's "VarnelConnector" folder becomes a link to `target`.
  void LinkProductFolderTo(const std::filesystem::path& target) {
    std::filesystem::create_directories(home_.LocalAppDataFolder());
    std::filesystem::create_directory_symlink(target, ProductFolder());
  }
  std::filesystem::path ProductFolder() const { return home_.LocalAppDataFolder() / "VarnelConnector"; }
  // The doctor probes the connector URL: a closed loopback port keeps it on this machine.
  static constexpr const char* kLocalConnector = "vc.connector_url=http://127.0.0.1:9/\n";
  vctest::VchostResult Doctor(bool json) {
    return json ? vctest::RunVchost({"--json", "doctor"}, scratch_.path().string())
                : vctest::RunVchost({"doctor"}, scratch_.path().string());
  }

  vctest::SandboxedHome home_;
  vctest::TempFolder scratch_{"vcdoctorscratch"};
  vctest::TempFolder disk_{"vcdoctordisk"};
};

TEST_F(VchostDoctorCacheFolderTest, ALinkedProductFolderOfThisUserIsFollowed) {
  const std::filesystem::path moved = disk_.path() / "VarnelConnector";
  disk_.writeFile("VarnelConnector/VCKorvex.properties", kLocalConnector);
  disk_.writeFile("VarnelConnector/Cache/https-1-5-x.bin", "12345");
  LinkProductFolderTo(moved);
  const vctest::VchostResult result = Doctor(true);
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  ASSERT_EQ(report["connector"]["url"], "http://127.0.0.1:9/") << "the properties are read through the link";
  const nlohmann::json& cache = report["cache"];
  EXPECT_EQ(cache["initialised"], true);
  EXPECT_EQ(cache["folder"], std::filesystem::canonical(moved / "Cache").string()) << "the resolved path";
  EXPECT_EQ(cache["size"], 5);
  EXPECT_EQ(cache["unused_reason"], nullptr);
  EXPECT_EQ(cache["cache_dir_problem"], nullptr);
}

TEST_F(VchostDoctorCacheFolderTest, ACacheNotInUseIsReportedWithTheReason) {
  // A link to another user's folder. As root, one is given away; any other
  // user finds one in "/", which root owns.
  std::filesystem::path foreign = "/";
  uid_t owner = 0;
  if (::geteuid() == 0) {
    foreign = disk_.path() / "foreign";
    std::filesystem::create_directories(foreign);
    owner = 65534;
    ASSERT_EQ(::chown(foreign.c_str(), owner, owner), 0);
  }
  home_.folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties", kLocalConnector);
  const std::filesystem::path cacheLink = ProductFolder() / "Cache";
  std::filesystem::create_directory_symlink(foreign, cacheLink);
  const std::string reason = cacheLink.string() + ": a symbolic link to " + foreign.string() +
                             ", a folder owned by uid " + std::to_string(owner) + ", not by this user (uid " +
                             std::to_string(::geteuid()) + ")";

  const vctest::VchostResult json = Doctor(true);
  ASSERT_EQ(json.exitCode, 0) << json.standardError;
  const nlohmann::json report = nlohmann::json::parse(json.standardOutput);
  ASSERT_EQ(report["connector"]["url"], "http://127.0.0.1:9/");
  const nlohmann::json& cache = report["cache"];
  EXPECT_EQ(cache["initialised"], false);
  EXPECT_EQ(cache["folder"], nullptr);
  EXPECT_EQ(cache["unused_reason"], reason);

  const vctest::VchostResult text = Doctor(false);
  ASSERT_EQ(text.exitCode, 0) << text.standardError;
  EXPECT_NE(text.standardOutput.find("cache folder: none (not initialised)\ncache not in use: " + reason + "\n"),
            std::string::npos)
      << text.standardOutput;
}

}  // namespace
