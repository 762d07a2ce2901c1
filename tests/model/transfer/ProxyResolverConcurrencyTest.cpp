// Many threads asking for the proxy at once: each scheme is resolved once
// and every thread sees the finished value.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "transfer/ProxyResolver.h"

namespace {

// Must stay even: index % 2 then splits the threads into 32 that ask for http and 32 that ask for
// https.
constexpr int kThreads = 64;

TEST(ProxyResolverConcurrencyTest, ConcurrentFirstUsesResolveEachSchemeOnce) {
  std::atomic<int> httpReads{0};
  std::atomic<int> httpsReads{0};
  std::atomic<int> detections{0};
  // The callbacks capture the counters by reference, so the counters are declared first and
  // outlive the resolver.
  ProxyResolver resolver(
      [&](bool httpsLink) {
        (httpsLink ? httpsReads : httpReads)++;
        // Widen the window in which other threads arrive at the guard.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Only the https settings ask for detection. Both schemes are therefore read once each,
        // but the detector below runs once in total.
        return std::optional<ProxySettings>(ProxySettings{
            .autoDetect = httpsLink, .server = "configured", .port = 3128, .userID = "id", .password = ""});
      },
      [&](const std::string&, std::string& host, uint32& port) {
        ++detections;
        // The prefix is part of the test: the resolved server is expected as plain "detected".
        host = "https://detected";
        port = 8443;
        return true;
      });

  std::latch start(kThreads);
  // Sized before the threads start, so each thread writes its own element without a lock and the
  // vector never reallocates. The main thread reads it only after the joins.
  std::vector<ResolvedProxy> seen(kThreads);
  std::vector<std::thread> threads;
  for (int index = 0; index < kThreads; ++index) {
    threads.emplace_back([&, index] {
      // Holds each thread until all 64 have arrived, so that the first uses really compete.
      start.arrive_and_wait();
      seen[index] = resolver.Get(index % 2 == 1);
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(httpReads.load(), 1);
  EXPECT_EQ(httpsReads.load(), 1);
  EXPECT_EQ(detections.load(), 1);
  for (int index = 0; index < kThreads; ++index) {
    const ResolvedProxy& proxy = seen[index];
    ASSERT_TRUE(proxy.found) << index;
    if (index % 2 == 1) {
      EXPECT_EQ(proxy.server, "detected") << index;
      EXPECT_EQ(proxy.port, 8443u) << index;
      // A detected proxy does not take over the configured user "id".
      EXPECT_EQ(proxy.credentials, "") << index;
    } else {
      EXPECT_EQ(proxy.server, "configured") << index;
      // A user with an empty password still yields credentials, with the colon kept.
      EXPECT_EQ(proxy.credentials, "id:") << index;
    }
  }
}

TEST(ProxyResolverConcurrencyTest, LaterChangesOfTheSettingsTakeNoEffect) {
  std::string server = "first";
  ProxyResolver resolver(
      [&](bool) {
        ProxySettings settings;
        settings.autoDetect = false;
        // Read through the reference at the time of the call, so the result shows when the
        // resolver asked for its settings.
        settings.server = server;
        return std::optional<ProxySettings>(settings);
      },
      nullptr);
  EXPECT_EQ(resolver.Get(false).server, "first");
  server = "second";
  EXPECT_EQ(resolver.Get(false).server, "first");
  EXPECT_EQ(resolver.Get(true).server, "second");  // the other scheme resolves on its own first use
}

}  // namespace
