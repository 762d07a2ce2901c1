// Many state checks whose token is refused at once: the token lock
// serialises the renewals, so the service sees exactly one refresh request
// and every check continues with the one new token.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TokenTestSupport.h"
#include "links/TokenFunctions.h"

namespace tokens_test {
namespace {

TEST(ConcurrentRenewalTest, SixtyFourRejectedChecksCauseOneRefresh) {
  constexpr int kThreads = 64;
  RunningSimulator sim;
  const korvex_sim::TokenPair tokens = sim.simulator().IssueTokens();
  ResetTokenStore(tokens.accessToken, tokens.refreshToken);

  std::vector<HTTPLinkResourceStatePacket> packets;
  for (int index = 0; index < kThreads; ++index) packets.push_back(MakePacket(sim.HttpAccountURL()));

  std::atomic<int> waiting{kThreads};
  std::vector<int> renewed(kThreads, 0);
  std::vector<std::thread> threads;
  for (int index = 0; index < kThreads; ++index) {
    threads.emplace_back([&, index] {
      // Start together, so the rejections really overlap.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      renewed[index] = RenewAfterRejection(packets[index]) ? 1 : 0;
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(sim.RefreshRequestCount(), 1);
  const TokenValues store = StoreValues();
  EXPECT_NE(store.accessToken, tokens.accessToken);
  for (int index = 0; index < kThreads; ++index) {
    EXPECT_EQ(renewed[index], 1) << index;
    EXPECT_EQ(packets[index].GetAccessToken(), store.accessToken) << index;
    EXPECT_EQ(packets[index].GetRefreshToken(), store.refreshToken) << index;
    EXPECT_FALSE(packets[index].TokenRefreshFailed()) << index;
  }
}

}  // namespace
}  // namespace tokens_test
