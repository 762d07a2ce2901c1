// vchost update and a short vchost watch over two dozen asset links, the
// real program and plug-ins against the Korvex simulator, whose journal
// counts the refresh requests: a refresh token the service refuses is sent
// once per session, not once per link and check; the 404s of deleted assets
// renew the token once, not once each.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VchostSignedInLinksTest.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLinks = 24;
constexpr int kDeleted = 20;
constexpr const char* kRefreshPath = "/v6/authentication/oauth2/token";

class VchostTokenEconomyTest : public VchostSignedInLinksTest {
 protected:
  VchostTokenEconomyTest()
      : VchostSignedInLinksTest({"EC", "economy-client", "vc.link_status_interval=3\nvc.connect_timeout=10\n",
                                 "economy.vcdoc", kLinks}) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(VchostSignedInLinksTest::SetUp());
    simulator_.ClearJournal();
  }

  int StateRequests() const {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) {
      count += entry.method == "GET" && entry.path.rfind("/api/v4/media/EC", 0) == 0 &&
               entry.path.find("/thul/") == std::string::npos;
    }
    return count;
  }
  // The state names of the links after `update`, from its report.
  std::map<std::string, int> States(const nlohmann::json& report) {
    std::map<std::string, int> states;
    for (const auto& [name, count] : report["states"].items()) states[name] = count.get<int>();
    return states;
  }

};

TEST_F(VchostTokenEconomyTest, ARefusedRefreshTokenIsSentOncePerSessionNotOncePerLink) {
  ASSERT_TRUE(simulator_.ExpireAccessToken(tokens_.accessToken));
  ASSERT_TRUE(simulator_.RevokeRefreshToken(tokens_.refreshToken));

  const vctest::VchostResult update = Run({"--json", "update", document_});
  const nlohmann::json report = nlohmann::json::parse(update.standardOutput, nullptr, false);
  ASSERT_TRUE(report.is_object()) << update.standardOutput << update.standardError;
  EXPECT_EQ(report["checked"], kLinks);
  EXPECT_EQ(States(report), (std::map<std::string, int>{{"inaccessible", kLinks}})) << report["states"];
  EXPECT_GE(StateRequests(), kLinks) << "every link was asked";
  EXPECT_EQ(RequestsTo(kRefreshPath), 1) << "one refresh request for the whole update";

  // A watch of a few seconds checks every link again each interval.
  simulator_.ClearJournal();
  const vctest::VchostResult watch = Run({"--json", "watch", document_, "--for", "5"});
  ASSERT_EQ(watch.exitCode, 0) << watch.standardOutput << watch.standardError;
  EXPECT_GE(StateRequests(), 2 * kLinks) << "the links were checked in two rounds at least";
  EXPECT_LE(RequestsTo(kRefreshPath), 1) << "at most one refresh request in the watch's session";

  // New tokens from the panel (here through scripting): used, and nothing renewed.
  const korvex_sim::TokenPair fresh = simulator_.IssueTokens();
  ASSERT_NO_FATAL_FAILURE(SetSecret("korvexAccessToken", fresh.accessToken));
  ASSERT_NO_FATAL_FAILURE(SetSecret("korvexRefreshToken", fresh.refreshToken));
  simulator_.ClearJournal();
  const nlohmann::json renewed = nlohmann::json::parse(Run({"--json", "update", document_}).standardOutput, nullptr, false);
  ASSERT_TRUE(renewed.is_object()) << last_.standardOutput << last_.standardError;
  EXPECT_EQ(States(renewed), (std::map<std::string, int>{{"available", kLinks}})) << renewed["states"];
  EXPECT_EQ(RequestsTo(kRefreshPath), 0);
}

TEST_F(VchostTokenEconomyTest, TheNotFoundAnswersOfDeletedAssetsRenewTheTokenOnce) {
  for (int index = 0; index < kDeleted; ++index) ASSERT_TRUE(simulator_.RemoveAsset(Id(index)));

  const vctest::VchostResult update = Run({"--json", "update", document_});
  const nlohmann::json report = nlohmann::json::parse(update.standardOutput, nullptr, false);
  ASSERT_TRUE(report.is_object()) << update.standardOutput << update.standardError;
  EXPECT_EQ(States(report), (std::map<std::string, int>{{"available", kLinks - kDeleted}, {"missing", kDeleted}}))
      << report["states"];
  EXPECT_LE(RequestsTo(kRefreshPath), 1) << "at most one renewal for all the 404s";

  simulator_.ClearJournal();
  const vctest::VchostResult watch = Run({"--json", "watch", document_, "--for", "5"});
  ASSERT_EQ(watch.exitCode, 0) << watch.standardOutput << watch.standardError;
  EXPECT_GE(StateRequests(), 2 * kLinks);
  EXPECT_LE(RequestsTo(kRefreshPath), 1) << "at most one renewal in the watch's session";
}

}  // namespace
