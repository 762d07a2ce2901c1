// Makes the processors of one kind of asynchronous work. It sits on a boss
// that provides the processor-factory service (284); the work manager finds
// it by that service and the boss's class ID.
#pragma once

#include "AsyncWorkProcessor.h"
#include "HostIDs.h"
#include "IPMUnknown.h"

// Asked on the main thread only; the processors it makes are used on the
// work manager's threads.
class VCHOST_API IAsyncWorkProcessorFactory : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IASYNCWORKPROCESSORFACTORY;

  // Where the processors run (GetProcessingThreads).
  enum ProcessingThreads : int32 {
    kMainThread = 1,     // packets are processed by the main loop, one at a time
    kWorkerThreads = 2,  // packets are processed on the work manager's worker threads
  };

  // True when several processors of this factory may run at the same time,
  // each on its own thread; false limits the factory to one processor.
  virtual bool16 CanProcessConcurrently() const = 0;
  // One of ProcessingThreads; any other answer refuses the factory.
  virtual int32 GetProcessingThreads() const = 0;
  // How many processors (worker threads) to run on a machine with
  // `processorCount` processors; at least 1 is used whatever the answer.
  virtual int32 GetProcessorCount(int32 processorCount) const = 0;
  // A new processor, owned by the caller; null when none can be made.
  virtual AsyncWorkProcessor* CreateProcessor() const = 0;
};
