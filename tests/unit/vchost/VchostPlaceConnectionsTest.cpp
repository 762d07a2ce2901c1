// Placing many Korvex assets in one vchost run reuses its connections to the
// service: the state checks and the downloads the main thread makes one after
// another share one connection cache, so the simulator sees the run's
// requests arrive on one connection rather than on one per asset.
#include <gtest/gtest.h>

#include <set>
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
