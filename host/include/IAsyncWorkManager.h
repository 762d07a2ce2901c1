// The host's asynchronous work manager, an interface of the session: jobs
// posted here are processed by processors of a factory (found by the
// processor-factory service and the factory boss's class ID) on a pool of
// worker threads, and their completions run on the main thread through the
// main loop.
#pragma once

#include "AsyncWorkJob.h"
#include "AsyncWorkPacket.h"
#include "AsyncWorkPacketJobSpec.h"
#include "HostIDs.h"
#include "IPMUnknown.h"

// Main thread only.
class VCHOST_API IAsyncWorkManager : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IASYNCWORKMANAGER;

  // Where the completion of a job runs (PostJob's `completionKind`).
  enum CompletionKind : int32 {
    kCompleteOnMainThread = 1,  // through the main loop, after processing
  };

  // Posts a job: `packet` (owned by the manager from here on, also when the
  // job is refused) is processed by a processor of the factory on boss
  // `factoryClass`, then `completion` runs on the main thread with it. The
  // job, or null when it was refused: no such factory, a factory that makes
  // no processor, an unknown completion kind, or the manager has stopped.
  // Posting does not look for jobs with the same specification; a poster
  // that wants one job per specification asks FindJobs first.
  virtual AsyncWorkJobRef PostJob(AsyncWorkPacket* packet, ClassID factoryClass, const AsyncWorkPacketJobSpec& spec,
                                  int32 completionKind, AsyncWorkCompletion completion) = 0;
  // Fills `jobs` with the jobs not yet finished whose specification `spec`
  // matches (AsyncWorkPacketJobSpec::Matches), oldest first; true when any.
  virtual bool16 FindJobs(const AsyncWorkPacketJobSpec& spec, AsyncWorkJobList& jobs) const = 0;
  // Cancels the listed jobs: a queued one is dropped, one being processed
  // finishes processing (its packet's cancel request raised) and is then
  // dropped; neither runs its completion. Finished jobs are left alone.
  virtual void CancelJobs(const AsyncWorkJobList& jobs) = 0;
  // Blocks until each listed job is processed (or cancelled). With
  // `runCompletions` the completions of the listed jobs that are due run
  // here, before returning, so the listed jobs are all finished on return;
  // without it they run later in the main loop.
  virtual void WaitForJobs(const AsyncWorkJobList& jobs, bool16 runCompletions) = 0;
};
