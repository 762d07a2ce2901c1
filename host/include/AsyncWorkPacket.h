// The unit of work the host's asynchronous work manager hands to a processor.
#pragma once

#include "PMTypes.h"

// A plain polymorphic base: a plug-in derives its own packet holding copies
// of everything its processor needs, so that processing on a worker thread
// touches no document object. The work manager owns a posted packet and
// destroys it through this base after the completion callback has run.
// A packet belongs to one thread at a time; it has no lock of its own.
class VCHOST_API AsyncWorkPacket {
 public:
  AsyncWorkPacket() = default;
  virtual ~AsyncWorkPacket() = default;

 protected:
  // Copying is left to derived packets, which know what their members mean.
  AsyncWorkPacket(const AsyncWorkPacket&) = default;
  AsyncWorkPacket& operator=(const AsyncWorkPacket&) = default;
};
