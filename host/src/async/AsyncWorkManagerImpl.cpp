// The host's IAsyncWorkManager on the session boss: the session's work
// manager as plug-ins reach it.
#include <memory>

#include "CPMUnknown.h"
#include "IAsyncWorkManager.h"
#include "PlugIn.h"
#include "async/AsyncWorkManager.h"
#include "session/Session.h"

namespace host {

// Stateless: every call goes to the running session's work manager.
class AsyncWorkManagerImpl : public CPMUnknown<IAsyncWorkManager> {
 public:
  explicit AsyncWorkManagerImpl(IPMUnknown* boss) : CPMUnknown<IAsyncWorkManager>(boss) {}

  AsyncWorkJobRef PostJob(AsyncWorkPacket* packet, ClassID factoryClass, const AsyncWorkPacketJobSpec& spec,
                          int32 completionKind, AsyncWorkCompletion completion) override {
    // Owning the packet before the session check means the early return destroys it; the caller
    // gives it up whether or not a job results.
    std::unique_ptr<AsyncWorkPacket> owned(packet);
    Session* session = Session::Current();
    if (session == nullptr) return nullptr;
    return session->Work().Post(std::move(owned), factoryClass, spec, completionKind, std::move(completion));
  }

  bool16 FindJobs(const AsyncWorkPacketJobSpec& spec, AsyncWorkJobList& jobs) const override {
    Session* session = Session::Current();
    // `jobs` is overwritten, not appended to: what the caller had in it is lost, and without a
    // session it comes back empty and the result is kFalse.
    jobs = session == nullptr ? AsyncWorkJobList() : session->Work().Find(spec);
    return jobs.empty() ? kFalse : kTrue;
  }

  void CancelJobs(const AsyncWorkJobList& jobs) override {
    // Without a running session there is no work manager to ask, so the call does nothing.
    if (Session* session = Session::Current()) session->Work().Cancel(jobs);
  }

  void WaitForJobs(const AsyncWorkJobList& jobs, bool16 runCompletions) override {
    // Any value other than kFalse asks for the completions to run. Without a session this returns
    // at once.
    if (Session* session = Session::Current()) session->Work().Wait(jobs, runCompletions != kFalse);
  }
};

CREATE_PMINTERFACE(AsyncWorkManagerImpl, kAsyncWorkManagerImpl.Get());

}  // namespace host
