/*
 * Records one thread as the main thread in a process-wide atomic and checks callers against it.
 * SetMainThread stores its own caller's id, so it has to run on that thread. Until then
 * IsMainThread is false, yet CheckMainThread lets every thread pass.
 */
#include "IDThreading.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace IDThreading {
namespace {

// A default-constructed id names no thread, so it stands for "not recorded".
std::atomic<std::thread::id>& MainThreadId() {
  static std::atomic<std::thread::id> id{};
  return id;
}

}  // namespace

void SetMainThread() { MainThreadId().store(std::this_thread::get_id()); }

bool HasMainThread() { return MainThreadId().load() != std::thread::id{}; }

bool IsMainThread() {
  // Loaded once, so both comparisons see the same id.
  const std::thread::id main = MainThreadId().load();
  return main != std::thread::id{} && main == std::this_thread::get_id();
}

void CheckMainThread(const char* file, int line, const char* function) {
  if (!HasMainThread() || IsMainThread()) return;
  std::fprintf(stderr, "%s:%d: %s must run on the main thread\n", file, line, function);
  std::fflush(stderr);
  std::abort();
}

}  // namespace IDThreading
