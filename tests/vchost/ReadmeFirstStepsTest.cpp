// The README's "First steps" walkthrough, run exactly as written: the block
// between its first-steps markers, from a folder where build/bin holds the
// programs of this build.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The shell commands of the README's walkthrough; empty when the markers or
// the fenced block are missing.
std::string FirstStepsCommands() {
  const std::string readme = vctest::TempFolder::readFile(fs::path(VC_SOURCE_DIR) / "README.md");
  const std::size_t begin = readme.find("<!-- first-steps -->");
  const std::size_t end = readme.find("<!-- /first-steps -->");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
  const std::string block = readme.substr(begin, end - begin);
  const std::size_t open = block.find("```sh\n");
  const std::size_t close = block.rfind("```");
  if (open == std::string::npos || close == std::string::npos || close <= open) return {};
  return block.substr(open + 6, close - open - 6);
}

TEST(ReadmeFirstStepsTest, WalkthroughRunsAndPlacesTheAssetFromTheCache) {
  if (!fs::exists("/usr/bin/chromium-headless-shell"))
    GTEST_SKIP() << "chromium-headless-shell is not installed (tools/install-deps): the walkthrough signs in with it";
  const std::string commands = FirstStepsCommands();
  ASSERT_FALSE(commands.empty()) << "README.md lost its first-steps block";
  vctest::SandboxedHome home;
  // The walkthrough runs from the repository root; here "build" is this build.
  fs::create_directories(home.path() / "root" / "build");
  fs::create_symlink(fs::path(vctest::VchostProgram()).parent_path(), home.path() / "root" / "build" / "bin");
  // Whatever happens, the simulator the walkthrough starts goes with it; its
  // mktemp home lands in the sandbox.
  const fs::path script = home.folder().writeFile(
      "first-steps.sh", "set -euo pipefail\ntrap 'kill \"${simulator:-}\" 2>/dev/null || true' EXIT\ncd '" +
                            (home.path() / "root").string() + "'\nexport TMPDIR='" + home.path().string() + "'\n" +
                            // Nobody types the password here: the headless browser is the
                            // person's browser, and the simulator approves the sign-in at once.
                            "export BROWSER='" + VC_SOURCE_DIR + "/tools/headless-browser' KORVEX_SIM_AUTO_APPROVE=designer\n" +
                            commands);
  vctest::ProcessRunner shell;
  shell.start({"/bin/bash", script.string()}, home.path() / "out.txt", home.path() / "err.txt");
  const auto status = shell.waitForExit(std::chrono::minutes(2));
  const std::string out = vctest::TempFolder::readFile(home.path() / "out.txt");
  const std::string err = vctest::TempFolder::readFile(home.path() / "err.txt");
  ASSERT_TRUE(status.has_value()) << "the walkthrough did not finish\n" << out << err;
  EXPECT_EQ(status->exitCode(), 0) << out << err;
  EXPECT_NE(out.find("Signed in as designer to http://127.0.0.1:"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("signed in: as designer to http://127\\.0\\.0\\.1:[0-9]+/ since ")))
      << out;
  EXPECT_NE(out.find("tokens asked for again: no"), std::string::npos) << out;
  EXPECT_NE(out.find("kind: asset link"), std::string::npos) << out;
  EXPECT_NE(out.find("Undid the last step"), std::string::npos) << out;
  EXPECT_NE(out.find("Redid the last step"), std::string::npos) << out;
  // The cache names the original by the modification time its state check
  // found at the service.
  EXPECT_TRUE(std::regex_search(out, std::regex("korvex-[0-9a-f]{16}-[1-9][0-9]*-high-demo-photo-demo-photo\\.jpg")))
      << "the cache listing\n" << out;
  EXPECT_EQ(err.find("vchost:"), std::string::npos) << err;
}

}  // namespace
