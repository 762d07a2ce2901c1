#include "resolution/RenditionPrefetch.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "transfer/CurlShare.h"

namespace {

void PerformNext(std::vector<RenditionFetch>& fetches, std::atomic<std::size_t>& next) {
  for (std::size_t index = next++; index < fetches.size(); index = next++) {
    RenditionFetch& fetch = fetches[index];
    fetch.succeeded = PerformResourceDownload(fetch.plan, fetch.target, &fetch.why);
  }
}

}  // namespace

void PerformRenditionFetches(std::vector<RenditionFetch>& fetches) {
  std::atomic<std::size_t> next{0};
  const std::size_t workers = std::min(fetches.size(), kMaximumParallelFetches);
  if (workers <= 1) {
    PerformNext(fetches, next);
    return;
  }
  std::vector<std::thread> threads;
  threads.reserve(workers);
  try {
    for (std::size_t worker = 0; worker < workers; ++worker) {
      threads.emplace_back([&fetches, &next] {
        // The worker's fetches, one after another, keep its connections.
        const ThreadShare connections;
        PerformNext(fetches, next);
      });
    }
  } catch (const std::system_error&) {
    // Fewer threads than asked for: the ones started (or this one) take the rest.
  }
  if (threads.empty()) PerformNext(fetches, next);
  for (std::thread& thread : threads) thread.join();
}
