// What processes the packets of the asynchronous work manager.
#pragma once

#include "AsyncWorkPacket.h"

// Made by an IAsyncWorkProcessorFactory; the work manager gives each of its
// worker threads a processor of its own, so one processor is used by one
// thread at a time and needs no lock. A processor keeps no state from one
// packet to the next.
class VCHOST_API AsyncWorkProcessor {
 public:
  AsyncWorkProcessor() = default;
  virtual ~AsyncWorkProcessor() = default;
  AsyncWorkProcessor(const AsyncWorkProcessor&) = delete;
  AsyncWorkProcessor& operator=(const AsyncWorkProcessor&) = delete;

  // Processes one packet on the calling thread; what it finds goes into the
  // packet. The work manager contains an exception thrown from here (the
  // job then completes as failed), but a processor should not throw.
  virtual void ProcessPacket(AsyncWorkPacket& packet) = 0;
};
