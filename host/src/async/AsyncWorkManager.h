// The host's asynchronous work: jobs, their worker pools and the delivery of
// their completions on the main thread.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "AsyncWorkJob.h"
#include "AsyncWorkPacket.h"
#include "AsyncWorkPacketJobSpec.h"
#include "async/JobEntry.h"
#include "async/WorkerPool.h"

class IDataBase;

namespace host {

class MainLoop;

// One per session. Every operation runs on the main thread; the worker
// threads only take queued jobs, process their packets and hand them back
// through the main loop. Jobs count as work in flight of the main loop from
// posting until their completion ran or they were dropped, so the loop runs
// until every job is over.
//
// Locking: one mutex guards the jobs, their states and every pool's queue.
// No plug-in code runs while it is held (processing, completions, packet and
// processor destruction all run outside it). It may be held while a task is
// posted to the main loop (whose own lock is taken after it, never before).
class AsyncWorkManager {
 public:
  explicit AsyncWorkManager(MainLoop& loop);
  ~AsyncWorkManager();  // Stop()
  AsyncWorkManager(const AsyncWorkManager&) = delete;
  AsyncWorkManager& operator=(const AsyncWorkManager&) = delete;

  // See IAsyncWorkManager for the contracts.
  AsyncWorkJobRef Post(std::unique_ptr<AsyncWorkPacket> packet, ClassID factoryClass, const AsyncWorkPacketJobSpec& spec,
                       int32 completionKind, AsyncWorkCompletion completion);
  AsyncWorkJobList Find(const AsyncWorkPacketJobSpec& spec) const;
  void Cancel(const AsyncWorkJobList& jobs);
  void Wait(const AsyncWorkJobList& jobs, bool runCompletions);

  // Cancels every job of `database` and returns once none of them is being
  // processed any more; nothing of them is applied afterwards. The session
  // calls it before a document closes.
  void CancelJobsOf(IDataBase* database);
  // Cancels what is left, ends the worker threads and releases processors
  // and factories (plug-in code). Posting is refused from then on. The
  // session calls it at quit after the services stopped, before the
  // plug-ins are unloaded.
  void Stop();

 private:
  WorkerPool* PoolFor(ClassID factoryClass);
  std::unique_ptr<WorkerPool> MakePool(ClassID factoryClass);
  void WorkerLoop(WorkerPool& pool, AsyncWorkProcessor& processor);
  // Runs the completion of a processed job, or drops a cancelled one; once
  // per job, on the main thread.
  void Settle(const JobEntryRef& entry);
  // The entry of `job` while it is not settled, or null; under the lock.
  JobEntryRef EntryOf(const AsyncWorkJob* job) const;
  // Marks `entry` cancelled; true when it is to be dropped now (it was not
  // being processed). Under the lock.
  bool CancelLocked(const JobEntryRef& entry);

  MainLoop& loop_;
  mutable std::mutex mutex_;
  std::condition_variable jobsChanged_;    // for Wait: a job left the processing states
  std::vector<JobEntryRef> entries_;       // jobs not settled, in posting order
  // The same jobs, those whose specification holds every property, by their
  // properties: a search naming all of them (the one job of an object, as a
  // poster asks before it posts) looks up its job instead of comparing with
  // every job, which made posting a thousand jobs cost a million comparisons.
  // Equal keys keep posting order.
  std::multimap<std::map<AsyncWorkPacketJobSpec::Property, AsyncWorkPacketJobSpec::Value>, JobEntryRef> byProperties_;
  std::vector<std::unique_ptr<WorkerPool>> pools_;  // grown on the main thread only
  bool stopping_ = false;
};

}  // namespace host
