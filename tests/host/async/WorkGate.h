// A gate that worker-side test work waits at until the test opens it, and
// that counts who arrived: lets a test hold jobs in processing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class WorkGate {
 public:
  // Worker side: counts the arrival, then waits until the gate is open.
  void Pass() {
    std::unique_lock lock(mutex_);
    ++arrived_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // True once `count` workers arrived, false after `bound`.
  bool AwaitArrivals(int count, std::chrono::seconds bound = std::chrono::seconds(30)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return arrived_ >= count; });
  }
  int Arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};
