// Asset checks on many threads at once while the access token expires:
// the checks share only the token store, so the service sees one refresh
// and every check ends with the renewed token and its stamp.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "StateCheckTestSupport.h"
#include "links/LinkStateCheck.h"

namespace statechecktest {
namespace {

// Sets 16 threads, each with 8 packets of its own, on one simulator whose issued access token has
// just been expired. The main thread builds the assets and packets first, releases the threads
// together and joins them before it reads the refresh count, the store or a packet. So the 128
// checks race for the renewal, while the expectations themselves race with nothing.
TEST(ConcurrentStateCheckTest, ChecksOnManyThreadsRenewTheExpiredTokenOnce) {
  constexpr int kThreads = 16;
  constexpr int kChecksPerThread = 8;
  tokens_test::RunningSimulator sim;
  const korvex_sim::TokenPair tokens = sim.simulator().IssueTokens();
  tokens_test::ResetTokenStore(tokens.accessToken, tokens.refreshToken);
  for (int index = 0; index < kThreads; ++index) {
    korvex_sim::Asset asset;
    asset.id = "c" + std::to_string(index);
    asset.original = "bytes";
    asset.dateModified = "2026-03-04T05:06:07Z";
    ASSERT_TRUE(sim.simulator().PutAsset(asset));
  }
  // Only the simulator learns of the expiry. The store still holds the old token, so the checks
  // find out from a refusal.
  ASSERT_TRUE(sim.simulator().ExpireAccessToken(tokens.accessToken));

  // Filled before the threads start; each thread then touches only packets[index], so the vectors
  // need no lock.
  std::vector<std::vector<HTTPLinkResourceStatePacket>> packets(kThreads);
  for (int index = 0; index < kThreads; ++index) {
    const std::string stateURL = sim.simulator().HttpBaseURL() + "/api/v4/media/c" + std::to_string(index) + "/?versions=0";
    for (int check = 0; check < kChecksPerThread; ++check) {
      packets[index].push_back(AssetPacket(sim.HttpAccountURL(), stateURL));
    }
  }
  std::atomic<int> waiting{kThreads};
  std::vector<std::thread> threads;
  for (int index = 0; index < kThreads; ++index) {
    threads.emplace_back([&, index] {
      // The count reaches zero only when the last of the 16 threads has arrived, so none starts
      // its checks early.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      for (HTTPLinkResourceStatePacket& packet : packets[index]) CheckLinkState(packet);
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(sim.RefreshRequestCount(), 1);
  const std::string renewed = tokens_test::StoreValues().accessToken;
  for (const std::vector<HTTPLinkResourceStatePacket>& list : packets) {
    for (const HTTPLinkResourceStatePacket& packet : list) {
      EXPECT_EQ(packet.GetState(), 0);
      EXPECT_TRUE(packet.HasChanged(Change::kStamp));
      EXPECT_EQ(packet.GetAccessToken(), renewed);
      EXPECT_FALSE(packet.IsUnauthenticated());
    }
  }
}

}  // namespace
}  // namespace statechecktest
