// Answers received on many threads at once share one memory limit: whatever
// the interleaving, the shares held together never pass it, and all of it
// comes back when the answers go.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "transfer/MemoryWriter.h"

namespace {

TEST(AnswerMemoryConcurrencyTest, SharesOnManyThreadsNeverPassTheLimitTogether) {
  const std::size_t before = AnswerMemoryShare::HeldByAll();
  // All but 8 MiB taken already: every thread that grows to 16 MiB meets the limit.
  AnswerMemoryShare held;
  ASSERT_TRUE(held.GrowTo(kAnswersInMemoryLimit - before - 8 * 1024 * 1024));
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  std::atomic<bool> passed{false};
  std::atomic<int> refusals{0};
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int round = 0; round < kRounds; ++round) {
        AnswerMemoryShare share;
        std::size_t size = 1024;
        while (size <= 16 * 1024 * 1024) {
          if (!share.GrowTo(size)) {
            ++refusals;
            break;
          }
          if (AnswerMemoryShare::HeldByAll() > kAnswersInMemoryLimit) passed = true;
          size *= 2 + static_cast<std::size_t>((thread + round) % 3);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(passed.load()) << "the shares together went past the limit";
  EXPECT_GT(refusals.load(), 0) << "growths past what the limit leaves were refused";
  EXPECT_EQ(AnswerMemoryShare::HeldByAll(), before + held.Held()) << "every share of the threads came back";
}

}  // namespace
