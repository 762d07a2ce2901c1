// One job posted to the asynchronous work manager, as its poster sees it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "AsyncWorkPacketJobSpec.h"
#include "PMTypes.h"

class AsyncWorkPacket;

namespace host {
class AsyncWorkManager;
}

// Shared between the poster and the work manager; the job specification
// never changes after posting and the state is atomic, so any thread may read it.
class VCHOST_API AsyncWorkJob {
 public:
  enum State : int32 {
    kQueued = 0,      // waiting for a processor
    kProcessing = 1,  // a processor works on its packet
    kProcessed = 2,   // processed; its completion has not run yet
    kCompleted = 3,   // its completion ran (or it had none); the packet is gone
    kCancelled = 4,   // cancelled: its completion never runs
  };

  explicit AsyncWorkJob(AsyncWorkPacketJobSpec spec) : spec_(std::move(spec)) {}
  AsyncWorkJob(const AsyncWorkJob&) = delete;
  AsyncWorkJob& operator=(const AsyncWorkJob&) = delete;

  const AsyncWorkPacketJobSpec& GetSpec() const { return spec_; }
  State GetState() const { return state_.load(std::memory_order_acquire); }
  // True when the job is over: completed or cancelled.
  bool IsFinished() const { return GetState() >= kCompleted; }
  // True when its processor threw; the completion still runs.
  bool ProcessingFailed() const { return failed_.load(std::memory_order_acquire); }

 private:
  friend class host::AsyncWorkManager;
  void SetState(State state) { state_.store(state, std::memory_order_release); }
  void SetProcessingFailed() { failed_.store(true, std::memory_order_release); }

  const AsyncWorkPacketJobSpec spec_;
  std::atomic<State> state_{kQueued};
  std::atomic<bool> failed_{false};
};

using AsyncWorkJobRef = std::shared_ptr<AsyncWorkJob>;
using AsyncWorkJobList = std::vector<AsyncWorkJobRef>;
// Runs on the main thread with the processed packet (still owned by the work
// manager, destroyed after the callback returns) and the job.
using AsyncWorkCompletion = std::function<void(AsyncWorkPacket& packet, const AsyncWorkJob& job)>;
