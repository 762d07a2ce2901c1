// vchost update and vchost watch over two dozen asset links whose access
// token has expired, the real program and plug-ins against the Korvex
// simulator, whose token endpoint drips its answer a byte a second, with
// small bounds (vc.stall_timeout=5, vc.state_timeout=8): the one refresh
// ends at its bound, and every check that waited for it ends with its
// failure instead of trying once more under the token lock, so the update
// ends within one bound (not one per link), and a watch ends within the
// bound of SIGTERM and saves.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "VchostSignedInLinksTest.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kLinks = 24;
constexpr int kStall = 5;
constexpr int kState = 8;
// A session's start and end, and the state requests before the refresh.
constexpr double kMargin = 5.0;
constexpr const char* kRefreshPath = "/v6/authentication/oauth2/token";

class VchostDrippingTokenTest : public VchostSignedInLinksTest {
 protected:
  VchostDrippingTokenTest()
      : VchostSignedInLinksTest({"DR", "drip-client",
                                 "vc.link_status_interval=3\nvc.connect_timeout=5\nvc.stall_timeout=" +
                                     std::to_string(kStall) + "\nvc.state_timeout=" + std::to_string(kState) + "\n",
                                 "drip.vcdoc", kLinks}) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(VchostSignedInLinksTest::SetUp());
    // From now on the service refuses the access token, and its token
    // endpoint drips the answer of every refresh a byte a second.
    ASSERT_TRUE(simulator_.ExpireAccessToken(tokens_.accessToken));
    korvex_sim::Fault drip;
    drip.kind = korvex_sim::FaultKind::Drip;
    drip.pathPrefix = kRefreshPath;
    drip.bytesPerSecond = 1;
    drip.times = -1;
    ASSERT_NE(simulator_.AddFault(drip), 0u);
    simulator_.ClearJournal();
  }

  int RefreshRequests() const { return RequestsTo(kRefreshPath); }
  // The state names of the links in the document, read by a new session.
  std::map<std::string, int> SavedStates() {
    const vctest::VchostResult links = Run({"--json", "links", document_});
    const nlohmann::json report = nlohmann::json::parse(links.standardOutput, nullptr, false);
    std::map<std::string, int> states;
    if (!report.is_object()) return states;
    for (const nlohmann::json& link : report["links"]) ++states[link.value("state_name", std::string("?"))];
    return states;
  }

};

TEST_F(VchostDrippingTokenTest, UpdateEndsWithinOneStateBoundWithOneRefreshForAllLinks) {
  const std::map<std::string, int> before = SavedStates();
  const auto start = Clock::now();
  const vctest::VchostResult update = Run({"--json", "update", document_});
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("update of %d links, token endpoint dripping 1 byte/s: ended after %.1f s, %d refresh request(s)\n",
              kLinks, seconds, RefreshRequests());
  RecordProperty("update_seconds", std::to_string(seconds));
  const nlohmann::json report = nlohmann::json::parse(update.standardOutput, nullptr, false);
  ASSERT_TRUE(report.is_object()) << update.standardOutput << update.standardError;
  EXPECT_LT(seconds, kState + kMargin) << "one bounded refresh, not one per link";
  EXPECT_EQ(RefreshRequests(), 1) << "the checks that waited for the refresh took its failure";
  EXPECT_EQ(report["checked"], kLinks);
  // Every link ends as a failed renewal leaves it.
  ASSERT_EQ(report["states"].size(), 1u) << report["states"];
  const std::string state = report["states"].begin().key();
  EXPECT_EQ(report["states"][state], kLinks);
  EXPECT_EQ(state, "inaccessible") << "as a failed renewal leaves a link";
  for (const nlohmann::json& row : report["links"]) EXPECT_EQ(row["after"]["state_name"], state) << row;
  EXPECT_EQ(SavedStates(), (std::map<std::string, int>{{state, kLinks}})) << "the states were saved";
  EXPECT_NE(before, SavedStates());
}

TEST_F(VchostDrippingTokenTest, WatchEndsWithinTheBoundOfSigtermAndSaves) {
  const auto savedBefore = fs::last_write_time(document_);
  vctest::ProcessRunner watch;
  watch.start({vctest::VchostProgram(), "--json", "watch", document_, "--for", "120"}, home_.path() / "out.txt",
              home_.path() / "err.txt");
  const auto waitUntil = Clock::now() + 20s;
  while (RefreshRequests() == 0 && watch.running() && Clock::now() < waitUntil) std::this_thread::sleep_for(20ms);
  ASSERT_EQ(RefreshRequests(), 1) << "the watch's checks asked for a refresh"
                                  << vctest::TempFolder::readFile(home_.path() / "err.txt");
  std::this_thread::sleep_for(500ms);  // the refresh is dripping, the other checks wait for it
  ASSERT_TRUE(watch.running());
  const auto signalled = Clock::now();
  ASSERT_TRUE(watch.sendSignal(SIGTERM));
  const auto status = watch.waitForExit(std::chrono::seconds(kState + 3));
  const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
  std::printf("watch ended %.1f s after SIGTERM, token endpoint dripping 1 byte/s\n", seconds);
  RecordProperty("ended_after_sigterm_seconds", std::to_string(seconds));
  ASSERT_TRUE(status.has_value()) << "the watch still ran " << kState + 3 << " s after SIGTERM";
  EXPECT_LT(seconds, kState + 1.0);
  EXPECT_EQ(status->exitCode(), 0) << status->describe() << vctest::TempFolder::readFile(home_.path() / "err.txt");
  const std::string events = vctest::TempFolder::readFile(home_.path() / "out.txt");
  EXPECT_NE(events.find("\"reason\":\"SIGTERM\""), std::string::npos) << events;
  EXPECT_NE(events.find("\"saved\":true"), std::string::npos) << events;
  EXPECT_GT(fs::last_write_time(document_), savedBefore) << "the document was saved";
  EXPECT_EQ(RefreshRequests(), 1);
  const std::map<std::string, int> states = SavedStates();
  EXPECT_EQ(states.count("normal"), 0u) << "the running checks' results were applied";
}

}  // namespace
