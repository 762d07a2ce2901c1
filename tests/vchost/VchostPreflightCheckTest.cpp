// vchost preflight --check against the Korvex simulator: the stored states
// know nothing of what changed at the service since the last checks; a
// preflight that checks first finds it, and keeps what it found.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "PMTypes.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"

namespace {

// Compares what preflight reports with and without --check while the simulated service changes
// behind the document's back. SetUp points the sandboxed home at the simulator and creates the
// document, PlaceAsset puts an asset into the service and imports it, and the test then alters the
// service and runs preflight again. Each vchost call is a run of its own, so settings and link
// states pass from one to the next only through the home and the document file. The simulator's
// journal shows which runs asked the service anything.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class VchostPreflightCheckTest : public ::testing::Test {
 protected:
  // The order matters: the simulator must be running before its base URL and tokens exist, and the
  // account must be stored in the home before an import can reach the service.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(simulator_.Start(korvex_sim::SimulatorOptions{}, &error)) << error;
    const korvex_sim::TokenPair tokens = simulator_.IssueTokens();
    ASSERT_EQ(Run({"script", "set", "korvexAccountURL", simulator_.HttpBaseURL() + "/"}).exitCode, 0) << last_.standardError;
    // With "-" as the value the token is read from standard input, so it does not appear among the
    // arguments.
    ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexAccessToken", "-"}, home_.path().string(), tokens.accessToken)
                  .exitCode,
              0);
    ASSERT_EQ(vctest::RunVchostWithInput({"script", "set", "korvexRefreshToken", "-"}, home_.path().string(),
                                         tokens.refreshToken)
                  .exitCode,
              0);
    // This has to precede the placings: a link at the low-resolution rendition is itself a
    // preflight problem and would spoil the clean result the test starts from.
    ASSERT_EQ(Run({"prefs", "link-resolution", "high"}).exitCode, 0) << last_.standardError;
    document_ = (home_.path() / "check.vcdoc").string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0) << last_.standardError;
  }

  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    last_ = vctest::RunVchost(arguments, home_.path().string());
    return last_;
  }

  // An asset of the service, placed into the document; its link's UID.
  UID PlaceAsset(const std::string& id) {
    korvex_sim::Asset asset;
    asset.id = id;
    asset.name = id + ".tif";
    asset.original = "original of " + id;
    asset.lowResolution = "rendition of " + id;
    asset.extension = "tif";
    // The starting version; the test later moves the "changed" asset to a June date to make its
    // link out of date.
    asset.dateModified = "2024-05-04T08:00:00Z";
    EXPECT_TRUE(simulator_.PutAsset(asset));
    const std::string uri = simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif";
    Run({"--json", "import", document_, uri});
    const nlohmann::json report = nlohmann::json::parse(last_.standardOutput, nullptr, false);
    EXPECT_EQ(last_.exitCode, 0) << last_.standardError;
    // Output that is not JSON parses to a discarded value, which is no object, so a failed import
    // ends here with kInvalidUID. The callers assert against that before they use the link.
    if (!report.is_object() || report["imports"].empty()) return kInvalidUID;
    return report["imports"][0]["link"].get<UID>();
  }

  vctest::SandboxedHome home_;
  korvex_sim::Simulator simulator_;
  vctest::VchostResult last_;
  std::string document_;
};

TEST_F(VchostPreflightCheckTest, CheckingFirstFindsWhatChangedAtTheServiceAndKeepsIt) {
  const UID kept = PlaceAsset("kept");
  const UID changed = PlaceAsset("changed");
  const UID removed = PlaceAsset("removed");
  ASSERT_NE(kept, kInvalidUID);
  ASSERT_NE(changed, kInvalidUID);
  ASSERT_NE(removed, kInvalidUID);
  EXPECT_EQ(Lines(Run({"preflight", document_, "--check"}).standardOutput),
            std::vector<std::string>{"Ready for output: 3 link(s), no problems."})
      << last_.standardError;
  EXPECT_EQ(last_.exitCode, 0);

  // The document is not told of this change or of the removal below; only a check can find them.
  ASSERT_TRUE(simulator_.ChangeAsset("changed", [](korvex_sim::Asset& asset) {
    asset.dateModified = "2024-06-01T12:00:00Z";
    asset.original = "a new original";
  }));
  ASSERT_TRUE(simulator_.RemoveAsset("removed"));
  // From here on the journal holds only what the preflights request, so an empty journal after the
  // plain one proves that it stayed offline.
  simulator_.ClearJournal();
  EXPECT_EQ(Lines(Run({"preflight", document_}).standardOutput),
            std::vector<std::string>{"Ready for output: 3 link(s), no problems."})
      << "the stored states, as the last checks left them";
  EXPECT_EQ(last_.exitCode, 0);
  EXPECT_TRUE(simulator_.Journal().empty()) << "without --check nothing is asked of the service";

  // The lines follow the order of placing, and the "kept" link gets none.
  const std::vector<std::string> found{
      // The new version's file is the update's to fetch: out of date says it.
      "link " + std::to_string(changed) + " \"changed.tif\": out of date",
      "link " + std::to_string(removed) + " \"removed.tif\": missing",
      "Not ready for output: 2 problem(s) in 3 link(s).",
  };
  EXPECT_EQ(Lines(Run({"preflight", document_, "--check"}).standardOutput), found) << last_.standardError;
  // Status 3 means that preflight ran and found problems, which keeps it apart from the failure
  // statuses.
  EXPECT_EQ(last_.exitCode, 3);
  // The plain preflight added nothing to the journal, so this counts the --check run alone.
  // Download requests share the path prefix and are left out; the removed asset's check still
  // counts, which makes three.
  std::size_t stateRequests = 0;
  for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) {
    if (entry.path.find("/api/v4/media/") == 0 && entry.path.find("/download") == std::string::npos) ++stateRequests;
  }
  EXPECT_EQ(stateRequests, 3u) << "one check per link";

  // The same findings without --check can only come from the states the previous run saved.
  EXPECT_EQ(Lines(Run({"preflight", document_}).standardOutput), found) << "what the check found was saved";
  EXPECT_EQ(last_.exitCode, 3);
  const nlohmann::json json = nlohmann::json::parse(Run({"--json", "preflight", document_, "--check"}).standardOutput,
                                                    nullptr, false);
  ASSERT_TRUE(json.is_object()) << last_.standardOutput;
  EXPECT_EQ(json["checked"], true);
  ASSERT_EQ(json["problems"].size(), 2u) << json.dump();
  // Index 1 is the removed asset, because the out-of-date link was placed before it.
  EXPECT_EQ(json["problems"][1]["problem"], "missing");
  EXPECT_EQ(json["problems"][1]["link"], removed);
}

}  // namespace
