// Stands in front of libcurl's global set-up and clean-up for the whole test
// process: the plug-in, loaded later, binds to these definitions because the
// test program exports them. Set-up can be made to fail; both are counted and
// otherwise forwarded to libcurl.
#include "CurlInitInterposer.h"

#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<bool> gFailNextInit{false};
std::atomic<int> gInitCalls{0};
std::atomic<int> gCleanupCalls{0};
}  // namespace

namespace curl_interposer {
void FailNextInit(bool fail) { gFailNextInit = fail; }
int InitCalls() { return gInitCalls; }
int CleanupCalls() { return gCleanupCalls; }
void ResetCounts() {
  gInitCalls = 0;
  gCleanupCalls = 0;
}
}  // namespace curl_interposer

extern "C" __attribute__((visibility("default"))) CURLcode curl_global_init(long flags) {
  ++gInitCalls;
  if (gFailNextInit.exchange(false)) return CURLE_FAILED_INIT;
  using Init = CURLcode (*)(long);
  static Init real = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "curl_global_init"));
  return real == nullptr ? CURLE_FAILED_INIT : real(flags);
}

extern "C" __attribute__((visibility("default"))) void curl_global_cleanup() {
  ++gCleanupCalls;
  using Cleanup = void (*)();
  static Cleanup real = reinterpret_cast<Cleanup>(dlsym(RTLD_NEXT, "curl_global_cleanup"));
  if (real != nullptr) real();
}
