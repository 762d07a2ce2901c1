// What the work manager keeps for one posted job.
#pragma once

#include <memory>

#include "AsyncWorkJob.h"
#include "AsyncWorkPacket.h"

namespace host {

class WorkerPool;

// Guarded by the work manager's mutex, except `packet`, which belongs to the
// thread that holds the job in state kProcessing (the worker) and otherwise
// to the main thread. `completion` and `packet` are released on the main
// thread only: they hold plug-in code and objects.
struct JobEntry {
  AsyncWorkJobRef job;
  std::unique_ptr<AsyncWorkPacket> packet;
  AsyncWorkCompletion completion;
  WorkerPool* pool = nullptr;  // owned by the manager, outlives the entry's processing
  bool cancelRequested = false;
  bool settled = false;  // its completion ran or it was dropped; counted off the main loop
};

using JobEntryRef = std::shared_ptr<JobEntry>;

}  // namespace host
