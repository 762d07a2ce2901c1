// What vchost does when the session data cannot be saved: a command meant to
// change settings fails with the reason, a command that only reads still
// works on what could be read, and nothing in the user's folders is changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/TempFolder.h"

namespace {

constexpr const char* kNotSaved = "vchost: session data not saved: ";

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Ways of making the session data unsaveable that hold for root too.
struct BlockedCase {
  std::string name;
  // Prepares the home; returns nothing.
  void (*block)(const vctest::SandboxedHome& home);
  std::string reason;  // part of the reason printed
};

void FolderInPlaceOfTheFile(const vctest::SandboxedHome& home) {
  home.folder().makeFolder(home.ProfileFolder().lexically_relative(home.path()) / "SessionData.vcdb");
}

// The profile folder's parent is a regular file, so the folder cannot be made.
void FileInPlaceOfTheProfileFolder(const vctest::SandboxedHome& home) {
  home.folder().writeFile(".config", "not a folder");
}

class VchostUnsaveableSessionDataTest : public ::testing::TestWithParam<BlockedCase> {
 protected:
  vctest::SandboxedHome home_;
  vctest::TempFolder scratch_{"vchost-out"};
};

TEST_P(VchostUnsaveableSessionDataTest, ChangingCommandFailsWithTheReasonAndReadingCommandsWork) {
  GetParam().block(home_);
  const std::string scratch = scratch_.path().string();
  vctest::VchostResult changed = vctest::RunVchost({"prefs", "http-logging", "on"}, scratch);
  EXPECT_EQ(changed.exitCode, 1) << changed.standardError;
  EXPECT_EQ(CountOf(changed.standardError, kNotSaved), 1u) << changed.standardError;
  EXPECT_NE(changed.standardError.find(GetParam().reason), std::string::npos) << changed.standardError;

  for (const std::vector<std::string>& reading :
       {std::vector<std::string>{"prefs"}, {"properties"}, {"plugins"}, {"link-info", "http://www.test/a.png"}}) {
    vctest::VchostResult result = vctest::RunVchost(reading, scratch);
    EXPECT_EQ(result.exitCode, 0) << reading.front() << ": " << result.standardError;
    EXPECT_LE(CountOf(result.standardError, kNotSaved), 1u) << result.standardError;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, VchostUnsaveableSessionDataTest,
    ::testing::Values(BlockedCase{"FolderInPlaceOfTheFile", FolderInPlaceOfTheFile, "not a regular file"},
                      BlockedCase{"ProfileFolderCannotBeMade", FileInPlaceOfTheProfileFolder,
                                  "cannot create the profile folder"}),
    [](const ::testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

// Runs vchost so that file permissions bind it: directly for an ordinary
// user, and as the user nobody (through setpriv) for root, who may write
// anywhere. The home is handed to that user first.
class VchostReadOnlyHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) return;
    if (!std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "root without setpriv cannot drop its rights";
    std::filesystem::permissions(home_.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    prefix_ = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    const vctest::VchostResult probe = Run({"--help"});
    if (probe.exitCode != 0) GTEST_SKIP() << "the user nobody cannot run vchost here: " << probe.standardError;
  }

  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, scratch_.path().string(), prefix_);
  }

  // Gives the home to the user vchost runs as (root's case).
  void GiveHomeToTheRunner() {
    if (prefix_.empty()) return;
    ASSERT_EQ(::chown(home_.path().c_str(), 65534, 65534), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path()))
      ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
  }

  // Takes write permission from the home and every folder in it.
  void MakeHomeReadOnly() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path())) {
      if (entry.is_directory())
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    std::filesystem::permissions(home_.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  }

  // Hands the home back so that it can be removed.
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path(), ignored)) {
      if (entry.is_directory(ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    }
    std::filesystem::permissions(home_.path(), std::filesystem::perms::owner_all, ignored);
  }

  vctest::SandboxedHome home_;
  vctest::TempFolder scratch_{"vchost-out"};
  std::vector<std::string> prefix_;
};

TEST_F(VchostReadOnlyHomeTest, ReadsTheSessionDataLeavesTheCacheAndFailsOnlyAChange) {
  home_.folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties",
                           "vc.cache_limit=1\nvc.connector_url=http://127.0.0.1:9/\n");
  GiveHomeToTheRunner();
  ASSERT_FALSE(HasFatalFailure());
  vctest::VchostResult saved = Run({"prefs", "http-logging", "on", "link-resolution", "high"});
  ASSERT_EQ(saved.exitCode, 0) << saved.standardError;
  // A cache over its limit, which start-up would trim if it could.
  const std::filesystem::path cache = home_.folder().makeFolder(".local/share/VarnelConnector/Cache");
  for (int file = 0; file < 8; ++file)
    home_.folder().writeFile(".local/share/VarnelConnector/Cache/https-" + std::to_string(file) + "-1-x.bin",
                             std::string(256 * 1024, 'x'));
  GiveHomeToTheRunner();
  ASSERT_FALSE(HasFatalFailure());
  MakeHomeReadOnly();

  vctest::VchostResult prefs = Run({"--json", "prefs"});
  ASSERT_EQ(prefs.exitCode, 0) << prefs.standardError;
  const nlohmann::json shown = nlohmann::json::parse(prefs.standardOutput, nullptr, false);
  EXPECT_EQ(shown["logging"]["http"], true) << prefs.standardOutput;
  EXPECT_EQ(shown["link_resolution_name"], "high");
  EXPECT_LE(CountOf(prefs.standardError, kNotSaved), 1u) << prefs.standardError;

  for (const char* command : {"doctor", "properties", "plugins"}) {
    vctest::VchostResult result = Run({command});
    EXPECT_EQ(result.exitCode, 0) << command << ": " << result.standardError;
    EXPECT_LE(CountOf(result.standardError, kNotSaved), 1u) << result.standardError;
  }
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cache)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 8u) << "a cache that cannot be written is not trimmed";

  vctest::VchostResult changed = Run({"prefs", "http-logging", "off"});
  EXPECT_EQ(changed.exitCode, 1);
  EXPECT_NE(changed.standardError.find(std::string(kNotSaved) + "cannot write " +
                                       (home_.ProfileFolder() / "SessionData.vcdb").string() + ": Permission denied"),
            std::string::npos)
      << changed.standardError;
  vctest::VchostResult after = Run({"--json", "prefs"});
  EXPECT_EQ(nlohmann::json::parse(after.standardOutput, nullptr, false)["logging"]["http"], true)
      << "the failed change left the saved value";
}

}  // namespace
