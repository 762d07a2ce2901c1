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

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Counts the token requests that whole vchost runs send to a simulated service. The fixture starts
// the simulator, fills it with assets, stores the settings and tokens through separate vchost runs
// in a sandboxed home and imports one link per asset into a document. A test then changes
// something on the simulator's side, runs update and watch, and compares the reported link states
// with the simulator's journal. The counting helpers read the whole journal, so it has to be
// cleared before each stretch that is counted on its own.
constexpr int kLinks = 24;
// Smaller than kLinks, so that 24 - 20 = 4 links stay available and one report has to show both
// states.
constexpr int kDeleted = 20;
constexpr const char* kRefreshPath = "/v6/authentication/oauth2/token";

class VchostTokenEconomyTest : public ::testing::Test {
 protected:
  // The assets are put in place and the address, client and tokens stored before the import. The
  // journal is cleared last, so a test's counts start at zero whatever the import asked for.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(simulator_.Start({}, &error)) << error;
    simulator_.SetOAuthClient("economy-client", "economy-secret");
    for (int index = 0; index < kLinks; ++index) {
      korvex_sim::Asset asset;
      asset.id = Id(index);
      asset.name = asset.id + ".tif";
      asset.extension = "tif";
      asset.original = "original of " + asset.id;
      asset.lowResolution = "rendition of " + asset.id;
      asset.dateModified = "2024-05-01T10:00:00Z";
      ASSERT_TRUE(simulator_.PutAsset(asset));
    }
    const fs::path properties = home_.LocalAppDataFolder() / "VarnelConnector" / "VCKorvex.properties";
    // writeFile gets the path relative to the sandbox folder, hence fs::relative. The interval of
    // 3 is shorter than the 5 given to watch later, which leaves room for a second round of
    // checks.
    home_.folder().writeFile(fs::relative(properties, home_.path()),
                             "vc.link_status_interval=3\nvc.connect_timeout=10\n");
    ASSERT_EQ(Run({"script", "set", "korvexAccountURL", simulator_.HttpBaseURL() + "/"}).exitCode, 0)
        << last_.standardError;
    ASSERT_EQ(Run({"script", "set", "korvexClientID", "economy-client"}).exitCode, 0) << last_.standardError;
    // An ASSERT inside SetSecret only returns from SetSecret; ASSERT_NO_FATAL_FAILURE makes the
    // caller stop as well.
    ASSERT_NO_FATAL_FAILURE(SetSecret("korvexClientSecret", "economy-secret"));
    // Kept in a member because a test later expires and revokes exactly this pair.
    tokens_ = simulator_.IssueTokens();
    ASSERT_NO_FATAL_FAILURE(SetSecret("korvexAccessToken", tokens_.accessToken));
    ASSERT_NO_FATAL_FAILURE(SetSecret("korvexRefreshToken", tokens_.refreshToken));
    document_ = (home_.path() / "economy.vcdoc").string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
    std::vector<std::string> import{"--json", "import", document_};
    for (int index = 0; index < kLinks; ++index) import.push_back(URI(Id(index)));
    ASSERT_EQ(Run(import).exitCode, 0) << last_.standardOutput << last_.standardError;
    simulator_.ClearJournal();
  }

  static std::string Id(int index) { return "EC" + std::to_string(index); }
  // The id appears twice, as folder and as file name: EC3 gives /api/v4/media/EC3/EC3.tif after
  // the base URL.
  std::string URI(const std::string& id) const {
    return simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif";
  }
  std::string scratch() const { return home_.path().string(); }
  // Also keeps the result in last_, so an assertion's message can print the output of the run it
  // has just made. The next run overwrites it; a test that needs a result for longer keeps the
  // returned copy.
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, scratch());
    return last_;
  }
  // The value goes in through standard input, with "-" in its place among the arguments.
  void SetSecret(const std::string& property, const std::string& value) {
    last_ = vctest::RunVchostWithInput({"script", "set", property, "-"}, scratch(), value + "\n");
    ASSERT_EQ(last_.exitCode, 0) << property << ": " << last_.standardError;
  }
  int Requests(const std::string& path) const {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) count += entry.path == path;
    return count;
  }
  // Counts the GET requests for this fixture's assets, leaving out paths with /thul/. rfind from
  // position 0 matches only at the start of the path, and the prefix ends in EC because Id()
  // starts every id with it.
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
    // The report is const, so it must have a "states" entry: operator[] on a const object cannot
    // add a missing key.
    std::map<std::string, int> states;
    for (const auto& [name, count] : report["states"].items()) states[name] = count.get<int>();
    return states;
  }

  vctest::SandboxedHome home_;
  korvex_sim::Simulator simulator_;
  korvex_sim::TokenPair tokens_;
  vctest::VchostResult last_;
  std::string document_;
};

TEST_F(VchostTokenEconomyTest, ARefusedRefreshTokenIsSentOncePerSessionNotOncePerLink) {
  // Both steps are needed: the expired access token makes a renewal necessary, and the revoked
  // refresh token makes that renewal fail.
  ASSERT_TRUE(simulator_.ExpireAccessToken(tokens_.accessToken));
  ASSERT_TRUE(simulator_.RevokeRefreshToken(tokens_.refreshToken));

  const vctest::VchostResult update = Run({"--json", "update", document_});
  // With exceptions turned off, output that is not JSON gives a discarded value. is_object() is
  // then false, and the assertion prints the output instead of the parser throwing.
  const nlohmann::json report = nlohmann::json::parse(update.standardOutput, nullptr, false);
  ASSERT_TRUE(report.is_object()) << update.standardOutput << update.standardError;
  EXPECT_EQ(report["checked"], kLinks);
  EXPECT_EQ(States(report), (std::map<std::string, int>{{"inaccessible", kLinks}})) << report["states"];
  // Without this check, an update that gave up after the first refusal could also pass with its
  // single refresh request.
  EXPECT_GE(StateRequests(), kLinks) << "every link was asked";
  EXPECT_EQ(Requests(kRefreshPath), 1) << "one refresh request for the whole update";

  // A watch of a few seconds checks every link again each interval.
  simulator_.ClearJournal();
  // The watch is a new run of the program, so it may try the refused token once more; hence at
  // most one request below, not none.
  const vctest::VchostResult watch = Run({"--json", "watch", document_, "--for", "5"});
  ASSERT_EQ(watch.exitCode, 0) << watch.standardOutput << watch.standardError;
  EXPECT_GE(StateRequests(), 2 * kLinks) << "the links were checked in two rounds at least";
  EXPECT_LE(Requests(kRefreshPath), 1) << "at most one refresh request in the watch's session";

  // New tokens from the panel (here through scripting): used, and nothing renewed.
  const korvex_sim::TokenPair fresh = simulator_.IssueTokens();
  ASSERT_NO_FATAL_FAILURE(SetSecret("korvexAccessToken", fresh.accessToken));
  ASSERT_NO_FATAL_FAILURE(SetSecret("korvexRefreshToken", fresh.refreshToken));
  // Cleared after the new tokens are stored, so the zero below is about the update alone.
  simulator_.ClearJournal();
  const nlohmann::json renewed = nlohmann::json::parse(Run({"--json", "update", document_}).standardOutput, nullptr, false);
  ASSERT_TRUE(renewed.is_object()) << last_.standardOutput << last_.standardError;
  EXPECT_EQ(States(renewed), (std::map<std::string, int>{{"available", kLinks}})) << renewed["states"];
  EXPECT_EQ(Requests(kRefreshPath), 0);
}

TEST_F(VchostTokenEconomyTest, TheNotFoundAnswersOfDeletedAssetsRenewTheTokenOnce) {
  // Removed only after the import, so the document still has their links. EC0 to EC19 go, EC20 to
  // EC23 stay.
  for (int index = 0; index < kDeleted; ++index) ASSERT_TRUE(simulator_.RemoveAsset(Id(index)));

  const vctest::VchostResult update = Run({"--json", "update", document_});
  const nlohmann::json report = nlohmann::json::parse(update.standardOutput, nullptr, false);
  ASSERT_TRUE(report.is_object()) << update.standardOutput << update.standardError;
  // Comparing whole maps also fails on a third state: exactly 4 available and 20 missing are
  // accepted.
  EXPECT_EQ(States(report), (std::map<std::string, int>{{"available", kLinks - kDeleted}, {"missing", kDeleted}}))
      << report["states"];
  EXPECT_LE(Requests(kRefreshPath), 1) << "at most one renewal for all the 404s";

  simulator_.ClearJournal();
  const vctest::VchostResult watch = Run({"--json", "watch", document_, "--for", "5"});
  ASSERT_EQ(watch.exitCode, 0) << watch.standardOutput << watch.standardError;
  // The bound is 2 * 24 = 48 and so takes in the 20 missing links, not just the 4 available ones.
  EXPECT_GE(StateRequests(), 2 * kLinks);
  EXPECT_LE(Requests(kRefreshPath), 1) << "at most one renewal in the watch's session";
}

}  // namespace
