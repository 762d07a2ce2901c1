// The UI plug-in as built: it needs nothing of the model plug-in, libcurl or
// Boost, neither as a library nor as a symbol.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "vctest/ExecutableFinder.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace {

// The lines a binutils tool printed for the UI plug-in.
std::vector<std::string> ToolLines(const std::string& tool, const std::vector<std::string>& options) {
  vctest::TempFolder scratch("linkage");
  std::optional<std::filesystem::path> program = vctest::ExecutableFinder::find(tool);
  if (!program) {
    ADD_FAILURE() << tool << " (binutils) is needed";
    return {};
  }
  std::vector<std::string> arguments{program->string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(vctest::ProductPlugInsFolder() + "/VarnelConnectorUI.so");
  vctest::ProcessRunner runner;
  runner.start(arguments, scratch.path() / "out", scratch.path() / "err");
  auto status = runner.waitForExit(std::chrono::seconds(30));
  EXPECT_TRUE(status && status->exitCode() == 0) << tool;
  std::ifstream in(scratch.path() / "out");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Mentions(const std::string& line, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (line.find(word) != std::string::npos) return true;
  }
  return false;
}

TEST(UIPlugInLinkageTest, NeedsNoLibraryOfTheModelLibcurlOrBoost) {
  std::vector<std::string> needed;
  for (const std::string& line : ToolLines("readelf", {"--dynamic", "--wide"})) {
    if (line.find("(NEEDED)") != std::string::npos) needed.push_back(line);
  }
  ASSERT_FALSE(needed.empty()) << "readelf listed no needed library at all";
  bool vchost = false;
  for (const std::string& line : needed) {
    EXPECT_FALSE(Mentions(line, {"VarnelConnector", "curl", "boost"})) << line;
    vchost = vchost || line.find("libvchost.so") != std::string::npos;
  }
  EXPECT_TRUE(vchost) << "the UI plug-in is built against the host layer";
}

TEST(UIPlugInLinkageTest, NeedsNoSymbolOfLibcurlBoostOrTheModelsCode) {
  const std::vector<std::string> undefined = ToolLines("nm", {"--dynamic", "--undefined-only", "--demangle"});
  ASSERT_FALSE(undefined.empty());
  for (const std::string& line : undefined) {
    // Model classes the UI plug-in must reach only through their interfaces.
    // " KorvexFacade" is the model's class; its interface IKorvexFacade is header-only.
    EXPECT_FALSE(Mentions(line, {"curl_", "boost::", "VarnelConnectorFacade", "KorvexLinkResourceCache",
                                 "CHTTPLinkResourceCache", "HTTPLogPrefs", "VCProperties", "LinkResourceInfo::",
                                 " KorvexFacade", "LinkInfoKorvexProvider", "TokenStore"}))
        << line;
  }
}

}  // namespace
