// Many Korvex assets against the simulator: placing them in one vchost run
// reuses its connections to the service (the state checks and the downloads
// the main thread makes one after another share one connection cache, so the
// run's requests arrive on one connection rather than on one per asset), and
// a resolution switch checks its assets in parallel on the work manager's
// workers rather than one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "HostFixture.h"
#include "IKorvexFacade.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "VchostRun.h"
#include "WideString.h"
#include "korvex_sim/Simulator.h"
#include <nlohmann/json.hpp>

namespace {

class VchostPlaceConnectionsTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    // Keeps libcurl loaded for the whole process (see VchostSwitchTest).
    ASSERT_NE(curl_version_info(CURLVERSION_NOW), nullptr);
    HostTest::SetUp();
    korvex_sim::SimulatorOptions options;
    options.requestsPerConnection = 1000;
    std::string error;
    ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    const korvex_sim::TokenPair tokens = simulator_.IssueTokens();
    StartSession();
    {
      InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
      ASSERT_TRUE(facade);
      facade->SetAccountURL(WideString(simulator_.HttpBaseURL() + "/"));
      facade->SetAccessToken(WideString(tokens.accessToken));
      facade->SetRefreshToken(WideString(tokens.refreshToken));
    }
    ASSERT_TRUE(QuitSession().empty());
  }
  void TearDown() override {
    HostTest::TearDown();
    simulator_.Stop();
  }
  // Puts asset `id` into the simulator; the import line that places it in `document`.
  std::string PutAsset(const std::string& id, const std::string& document) {
    korvex_sim::Asset asset;
    asset.id = id;
    asset.name = id + ".tif";
    asset.extension = "tif";
    asset.original = "original of " + id;
    asset.lowResolution = "low of " + id;
    EXPECT_TRUE(simulator_.PutAsset(asset));
    return "import " + document + " " + simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif\n";
  }
  korvex_sim::Simulator simulator_;
};

TEST_F(VchostPlaceConnectionsTest, ARunOfPlacingsKeepsItsConnectionToTheService) {
  constexpr int kAssets = 12;
  const std::string document = (home().path() / "placed.vcdoc").string();
  ASSERT_EQ(vctest::RunVchost({"new", document}, home().path().string()).exitCode, 0);
  std::string lines;
  for (int index = 0; index < kAssets; ++index) {
    korvex_sim::Asset asset;
    asset.id = "P" + std::to_string(index);
    asset.name = asset.id + ".tif";
    asset.extension = "tif";
    asset.original = "original of " + asset.id;
    asset.lowResolution = "low of " + asset.id;
    ASSERT_TRUE(simulator_.PutAsset(asset));
    lines += "import " + document + " " + simulator_.HttpBaseURL() + "/api/v4/media/" + asset.id + "/" + asset.id +
             ".tif\n";
  }
  simulator_.ClearJournal();
  const vctest::VchostResult result = vctest::RunVchostWithInput({"run", "-"}, home().path().string(), lines);
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  const std::vector<korvex_sim::JournalEntry> journal = simulator_.Journal();
  std::set<std::string> assetsAsked;
  std::set<int> connections;
  for (const korvex_sim::JournalEntry& entry : journal) {
    EXPECT_NE(entry.status, 0) << entry.path;
    connections.insert(entry.clientPort);
    if (entry.path.rfind("/api/v4/media/", 0) == 0) assetsAsked.insert(entry.path.substr(14, entry.path.find('/', 14) - 14));
  }
  EXPECT_EQ(assetsAsked.size(), static_cast<std::size_t>(kAssets)) << "every asset was checked and fetched";
  EXPECT_GE(journal.size(), static_cast<std::size_t>(2 * kAssets));
  EXPECT_EQ(connections.size(), 1u) << journal.size() << " requests";
}

}  // namespace

namespace {

TEST_F(VchostPlaceConnectionsTest, ASwitchChecksItsAssetsInParallel) {
  // The state processors run on all processors but one.
  const int workers = static_cast<int>(std::thread::hardware_concurrency()) - 1;
  if (workers < 2) GTEST_SKIP() << "the work manager runs a single state processor on this machine";
  const int assets = std::min(workers, 4);
  const std::string document = (home().path() / "switched.vcdoc").string();
  ASSERT_EQ(vctest::RunVchost({"new", document}, home().path().string()).exitCode, 0);
  std::string lines;
  for (int index = 0; index < assets; ++index) lines += PutAsset("W" + std::to_string(index), document);
  ASSERT_EQ(vctest::RunVchostWithInput({"run", "-"}, home().path().string(), lines).exitCode, 0);
  const vctest::VchostResult listed = vctest::RunVchost({"--json", "links", document}, home().path().string());
  const nlohmann::json rows = nlohmann::json::parse(listed.standardOutput, nullptr, false);
  ASSERT_TRUE(rows.is_object()) << listed.standardError;
  ASSERT_EQ(rows["links"].size(), static_cast<std::size_t>(assets));
  // Option/Alt held on one link's cell: every asset at low resolution, in one switch.
  const std::vector<std::string> command{"switch", document, "--alt",
                                         std::to_string(rows["links"][0]["link"].get<int>())};

  // Every metadata answer takes a second: checks one after another would
  // arrive a second apart.
  constexpr auto kDelay = std::chrono::milliseconds(1000);
  korvex_sim::Fault slow;
  slow.kind = korvex_sim::FaultKind::Delay;
  slow.pathPrefix = "/api/v4/media/";
  slow.times = -1;
  slow.duration = kDelay;
  ASSERT_NE(simulator_.AddFault(slow), 0u);
  simulator_.ClearJournal();
  const vctest::VchostResult switched = vctest::RunVchost(command, home().path().string());
  ASSERT_EQ(switched.exitCode, 0) << switched.standardError;

  std::vector<std::chrono::system_clock::time_point> checks;
  for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) {
    // The metadata request of a state check: /api/v4/media/ID/ and nothing after.
    const bool metadata = entry.path.rfind("/api/v4/media/", 0) == 0 &&
                          entry.path.find('/', 14) == entry.path.size() - 1;
    if (metadata) checks.push_back(entry.time);
  }
  ASSERT_GE(checks.size(), static_cast<std::size_t>(assets)) << "each asset was checked";
  std::sort(checks.begin(), checks.end());
  const auto firstWave = std::vector<std::chrono::system_clock::time_point>(checks.begin(), checks.begin() + assets);
  EXPECT_LT(firstWave.back() - firstWave.front(), kDelay) << "the checks of the switch overlapped";
  EXPECT_NE(switched.standardOutput.find(std::to_string(assets) + " resource(s) switched"), std::string::npos)
      << switched.standardOutput;
}

}  // namespace

namespace {

// A switch's fetch workers each keep their connection from one fetch to the
// next: far more fetches than workers arrive on at most one connection per
// worker (a new connection per fetch before).
TEST_F(VchostPlaceConnectionsTest, ASwitchsFetchWorkersKeepTheirConnections) {
  constexpr int kAssets = 80;
  const std::string document = (home().path() / "fetched.vcdoc").string();
  ASSERT_EQ(vctest::RunVchost({"new", document}, home().path().string()).exitCode, 0);
  std::string lines = "prefs link-resolution low\n";
  for (int index = 0; index < kAssets; ++index) lines += PutAsset("F" + std::to_string(index), document);
  const vctest::VchostResult placed = vctest::RunVchostWithInput({"run", "-"}, home().path().string(), lines);
  ASSERT_EQ(placed.exitCode, 0) << placed.standardError;
  const vctest::VchostResult listed = vctest::RunVchost({"--json", "links", document}, home().path().string());
  const nlohmann::json rows = nlohmann::json::parse(listed.standardOutput, nullptr, false);
  ASSERT_TRUE(rows.is_object()) << listed.standardError;
  ASSERT_EQ(rows["links"].size(), static_cast<std::size_t>(kAssets));
  std::vector<std::string> command{"switch", document, "--high"};
  for (const nlohmann::json& row : rows["links"]) command.push_back(std::to_string(row["link"].get<int>()));

  simulator_.ClearJournal();
  const vctest::VchostResult switched = vctest::RunVchost(command, home().path().string());
  ASSERT_EQ(switched.exitCode, 0) << switched.standardError;
  std::set<std::string> fetched;
  std::set<int> connections;
  for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) {
    // The fetch of an original: its download address, then the file.
    const bool downloadAddress = entry.path.find("/download/") != std::string::npos;
    const bool file = entry.path.rfind("/_files/", 0) == 0;
    if (!downloadAddress && !file) continue;
    EXPECT_EQ(entry.status, 200) << entry.path;
    connections.insert(entry.clientPort);
    if (file) fetched.insert(entry.path);
  }
  EXPECT_EQ(fetched.size(), static_cast<std::size_t>(kAssets)) << "every original was fetched";
  EXPECT_LE(connections.size(), std::size_t{32}) << "at most one connection per fetch worker";
  EXPECT_NE(switched.standardOutput.find(std::to_string(kAssets) + " resource(s) switched"), std::string::npos)
      << switched.standardOutput;
}

}  // namespace
