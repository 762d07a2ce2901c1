// Checks that wait for a renewal take its outcome, failure included: a
// renewal that fails without a refusal (the token server drips its answer
// past the state bound, fails with 5xx, or answers without tokens) is made
// once for all the checks that were already running, not once each under
// the token lock. A check started after the failure, or given new tokens,
// tries again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TokenTestSupport.h"
#include "links/TokenFunctions.h"
#include "vctest/HostileServer.h"

namespace tokens_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChecks = 24;
constexpr uint32 kStall = 5;
constexpr uint32 kState = 8;

// A token endpoint that fails, and how many refresh requests it received.
struct FailingEndpoint {
  std::string accountURL;
  std::function<int()> requests;
};

struct FailureCase {
  const char* name;
  std::function<std::unique_ptr<void, void (*)(void*)>(FailingEndpoint&)> start;
  double boundSeconds;  // the whole group ends within this
  bool quick;           // a failure that comes at once: the later requests are cheap to make
};

template <class Server>
std::unique_ptr<void, void (*)(void*)> Own(Server* server) {
  return std::unique_ptr<void, void (*)(void*)>(server, [](void* owned) { delete static_cast<Server*>(owned); });
}

// A packet as gathering makes it: the store's tokens, the state bounds, and
// the renewals ended so far noted.
HTTPLinkResourceStatePacket GatheredPacket(const std::string& accountURL) {
  HTTPLinkResourceStatePacket packet = MakePacket(accountURL);
  packet.stallTimeout = kStall;
  packet.stateTimeout = kState;
  NoteRenewalsAtStart(packet);
  return packet;
}

// Runs RenewAfterRejection for every packet at once; the results by index.
std::vector<int> RenewTogether(std::vector<HTTPLinkResourceStatePacket>& packets) {
  std::vector<int> renewed(packets.size(), -1);
  std::atomic<int> waiting{static_cast<int>(packets.size())};
  std::vector<std::thread> threads;
  for (std::size_t index = 0; index < packets.size(); ++index) {
    threads.emplace_back([&, index] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      renewed[index] = RenewAfterRejection(packets[index]) ? 1 : 0;
    });
  }
  for (std::thread& thread : threads) thread.join();
  return renewed;
}

class WaitedRenewalTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override { TokenStore::Instance().SetRefreshStallSeconds(kStall); }
  void TearDown() override { TokenStore::Instance().SetRefreshStallSeconds(kDefaultStallTimeout); }
};

TEST_P(WaitedRenewalTest, ChecksWaitingForAFailedRenewalTakeItsFailure) {
  const FailureCase& testCase = GetParam();
  FailingEndpoint endpoint;
  auto server = testCase.start(endpoint);
  ResetTokenStore("expired-access", "refresh-1");
  const TokenValues before = StoreValues();

  std::vector<HTTPLinkResourceStatePacket> packets;
  for (int index = 0; index < kChecks; ++index) packets.push_back(GatheredPacket(endpoint.accountURL));
  const auto start = Clock::now();
  const std::vector<int> renewed = RenewTogether(packets);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%s: %d checks ended after %.1f s\n", testCase.name, kChecks, seconds);
  RecordProperty("group_seconds", std::to_string(seconds));

  EXPECT_EQ(endpoint.requests(), 1) << "one renewal for every check that waited for it";
  EXPECT_LT(seconds, testCase.boundSeconds);
  for (int index = 0; index < kChecks; ++index) {
    EXPECT_EQ(renewed[index], 0) << index;
    EXPECT_TRUE(packets[index].TokenRefreshFailed()) << index;
    EXPECT_EQ(packets[index].GetAccessToken(), "expired-access") << index;
  }
  const TokenValues after = StoreValues();
  EXPECT_EQ(after.accessToken, before.accessToken);
  EXPECT_EQ(after.refreshToken, before.refreshToken);
  EXPECT_FALSE(after.refreshRefused) << "a failure that is no refusal leaves the refresh token usable";

  if (!testCase.quick) return;
  // A check started after the failure ended is not one that waited: it
  // sends the refresh token once more.
  HTTPLinkResourceStatePacket later = GatheredPacket(endpoint.accountURL);
  EXPECT_FALSE(RenewAfterRejection(later));
  EXPECT_EQ(endpoint.requests(), 2);
  // New tokens are a new generation, whose renewal no earlier failure
  // stands for (EnsureFreshToken of an old token).
  ResetTokenStore("expired-access", "refresh-1", 4000);
  HTTPLinkResourceStatePacket stale = GatheredPacket(endpoint.accountURL);
  EXPECT_FALSE(EnsureFreshToken(stale));
  EXPECT_TRUE(stale.TokenRefreshFailed());
  EXPECT_EQ(endpoint.requests(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WaitedRenewalTest,
    ::testing::Values(
        // 2 KiB a second: no stall bound of 1 KiB/s trips, the state bound does.
        FailureCase{"DrippingPastTheStateBound",
                    [](FailingEndpoint& endpoint) {
                      vctest::HostileServer::Options options;
                      options.bodyPrefix = "{\"access_token\":\"";
                      options.bytesPerSecond = 2048;
                      options.bodyBytes = 512 * 1024;
                      auto* server = new vctest::HostileServer(options);
                      endpoint.accountURL = server->url() + "/";
                      endpoint.requests = [server] { return server->accepted(); };
                      return Own(server);
                    },
                    kState + 4.0, false},
        FailureCase{"ServiceUnavailable",
                    [](FailingEndpoint& endpoint) {
                      auto* server = new CannedTokenServer(503, "{\"error\":\"busy\"}");
                      endpoint.accountURL = server->AccountURL();
                      endpoint.requests = [server] { return server->RequestCount(); };
                      return Own(server);
                    },
                    kState, true},
        FailureCase{"AnswerWithoutTokens",
                    [](FailingEndpoint& endpoint) {
                      auto* server = new CannedTokenServer(200, "{\"token_type\":\"bearer\"}");
                      endpoint.accountURL = server->AccountURL();
                      endpoint.requests = [server] { return server->RequestCount(); };
                      return Own(server);
                    },
                    kState, true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A check that did not wait (its start noted after the failure) and then
// meets other checks waiting for its own renewal: those take its outcome,
// a success included, so the second renewal gives every one the new token.
TEST(WaitedRenewalSuccessTest, ARetryAfterAFailureServesTheChecksWaitingForIt) {
  RunningSimulator sim;
  const korvex_sim::TokenPair tokens = sim.simulator().IssueTokens();
  ResetTokenStore("not-the-service-token", tokens.refreshToken, 4000);
  CannedTokenServer down(503, "");
  HTTPLinkResourceStatePacket first = GatheredPacket(down.AccountURL());
  EXPECT_FALSE(EnsureFreshToken(first));
  EXPECT_EQ(down.RequestCount(), 1);

  std::vector<HTTPLinkResourceStatePacket> packets;
  for (int index = 0; index < kChecks; ++index) packets.push_back(GatheredPacket(sim.HttpAccountURL()));
  const std::vector<int> renewed = RenewTogether(packets);
  EXPECT_EQ(sim.RefreshRequestCount(), 1);
  const TokenValues store = StoreValues();
  for (int index = 0; index < kChecks; ++index) {
    EXPECT_EQ(renewed[index], 1) << index;
    EXPECT_EQ(packets[index].GetAccessToken(), store.accessToken) << index;
    EXPECT_FALSE(packets[index].TokenRefreshFailed()) << index;
  }
}

}  // namespace
}  // namespace tokens_test
