// The unit of work the host's asynchronous work manager hands to a processor.
#pragma once

#include <atomic>

#include "PMTypes.h"

// A plain polymorphic base: a plug-in derives its own packet holding copies
// of everything its processor needs, so that processing on a worker thread
// touches no document object. The work manager owns a posted packet and
// destroys it through this base after the completion callback has run (or,
// for a cancelled job, without running it).
// A packet belongs to one thread at a time; it has no lock of its own. The
// one exception is the cancel request, which the main thread may raise while
// a worker processes the packet.
class VCHOST_API AsyncWorkPacket {
 public:
  AsyncWorkPacket() = default;
  virtual ~AsyncWorkPacket() = default;

  // True once the job of this packet was cancelled while it was being
  // processed: its result will be dropped, so a long operation may stop
  // early. Any thread.
  bool IsCancelRequested() const { return cancelRequested_.load(std::memory_order_acquire); }
  // Raised by the work manager; any thread.
  void RequestCancel() { cancelRequested_.store(true, std::memory_order_release); }

 protected:
  // Copying is left to derived packets, which know what their members mean.
  // A copy is a new piece of work: it does not inherit a cancel request.
  AsyncWorkPacket(const AsyncWorkPacket&) {}
  AsyncWorkPacket& operator=(const AsyncWorkPacket&) { return *this; }

 private:
  std::atomic<bool> cancelRequested_{false};
};
