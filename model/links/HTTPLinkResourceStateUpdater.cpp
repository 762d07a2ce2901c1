// The state updater of http and https link resources: gathers a check,
// runs it at once or queues it with the host's work manager, and applies
// what it found.
#include <memory>

#include "CPMUnknown.h"
#include "IAsyncWorkManager.h"
#include "IAsyncWorkProcessorFactory.h"
#include "IDThreading.h"
#include "IDTime.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ILinkResourceStateUpdater.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "ServiceProviders.h"
#include "VarnelConnectorID.h"
#include "links/HTTPLinkResourceStateProcessor.h"
#include "links/StateCheckApplication.h"
#include "links/StateCheckGathering.h"
#include "links/StateCheckJob.h"
#include "links/StateCheckThrottle.h"
#include "config/TransferSettings.h"

namespace {

InterfacePtr<IAsyncWorkManager> WorkManager() {
  return InterfacePtr<IAsyncWorkManager>(GetExecutionContextSession(), UseDefaultIID());
}

AsyncWorkJobList JobsOf(IAsyncWorkManager& manager, const UIDRef& resource) {
  AsyncWorkJobList jobs;
  manager.FindJobs(StateCheckJobSpec(resource), jobs);
  return jobs;
}

// What the throttles of `resource` look at, at the current time.
StateCheckThrottleInput ThrottleInput(ILinkResourceInfo* info, const IVCProperties* properties) {
  StateCheckThrottleInput input;
  input.hasResourceInfo = info != nullptr;
  input.hasProperties = properties != nullptr;
  input.lastCheckTime = info != nullptr ? info->GetLastCheckTime() : 0;
  input.now = IDTime::CurrentTime().GetTime();
  return input;
}

InterfacePtr<ILinkResourceInfo> InfoOf(const UIDRef& resource) {
  InterfacePtr<ILinkResource> object = QueryStateCheckedResource(resource);
  return object ? InterfacePtr<ILinkResourceInfo>(object, UseDefaultIID()) : InterfacePtr<ILinkResourceInfo>();
}

// A URI holding a control character or a blank (a document made before
// such URIs were refused) is never asked for: each client would encode it
// its own way. Its resource is missing, found without a request; true when
// that was applied.
bool AppliedInvalidURI(HTTPLinkResourceStatePacket& packet) {
  if (packet.GetResourceURI().IsValid()) return false;
  packet.SetState(ILinkResource::kMissing);
  ApplyStateCheckResult(packet);
  return true;
}

void NoteCheckTime(const UIDRef& resource) {
  if (InterfacePtr<ILinkResourceInfo> info = InfoOf(resource)) info->SetLastCheckTime(IDTime::CurrentTime().GetTime());
}

// A queued check's completion: it runs on the main thread with the
// processed packet. It holds nothing of the updater, which may be gone by
// then (a resource deleted while its check ran); a cancelled job (its
// document closing) never gets here.
void CompleteQueuedCheck(AsyncWorkPacket& packet, const AsyncWorkJob& job) {
  auto* statePacket = dynamic_cast<HTTPLinkResourceStatePacket*>(&packet);
  if (statePacket == nullptr || job.ProcessingFailed()) return;
  ApplyStateCheckResult(*statePacket);
}

}  // namespace

// On the HTTP link-resource boss, one per resource, made by the link
// resource factory and owned by the host's link manager. Main thread only:
// gathering and application read and write host objects; only the
// processing of a queued check runs on a worker of the work manager, on a
// packet of its own. A synchronous check is processed on the calling
// thread by the updater's own processor.
class HTTPLinkResourceStateUpdater : public CPMUnknown<ILinkResourceStateUpdater> {
 public:
  explicit HTTPLinkResourceStateUpdater(IPMUnknown* boss) : CPMUnknown<ILinkResourceStateUpdater>(boss) {}

  ErrorCode UpdateResourceStateSync(const UIDRef& resource, bool16 notifyObservers) override {
    try {
      return CheckNow(resource, notifyObservers != kFalse);
    } catch (...) {
      return kFailure;
    }
  }

  ErrorCode UpdateResourceStateAsync(const UIDRef& resource) override {
    try {
      return Queue(resource);
    } catch (...) {
      return kFailure;
    }
  }

  ErrorCode CancelResourceStateUpdate(const UIDRef& resource) override {
    InterfacePtr<IAsyncWorkManager> manager = WorkManager();
    if (!manager) return kSuccess;
    AsyncWorkJobList jobs = JobsOf(*manager, resource);
    if (jobs.empty()) return kSuccess;
    manager->CancelJobs(jobs);
    // A check that was being processed ends its processing before it is dropped.
    jobs = JobsOf(*manager, resource);
    if (!jobs.empty()) manager->WaitForJobs(jobs, kTrue);
    return kSuccess;
  }

  ErrorCode WaitForResourceStateUpdate(const UIDRef& resource) override {
    InterfacePtr<IAsyncWorkManager> manager = WorkManager();
    if (!manager) return kSuccess;
    const AsyncWorkJobList jobs = JobsOf(*manager, resource);
    if (!jobs.empty()) manager->WaitForJobs(jobs, kTrue);
    return kSuccess;
  }

  int32 GetSyncUpdateSupport() const override { return 1; }
  int32 GetAsyncUpdateSupport() const override { return 1; }
  int32 GetCancelSupport() const override { return 1; }
  int32 GetWaitSupport() const override { return 1; }

 private:
  // The processor of synchronous checks, made on first use by the factory
  // of the state processors.
  bool EnsureProcessor() {
    if (processor_) return true;
    InterfacePtr<IK2ServiceProvider> provider(
        ServiceProviders::QueryServiceProvider(kAsyncWorkProcessorFactoryService, kHTTPAsyncWorkProcessorFactoryBoss));
    InterfacePtr<IAsyncWorkProcessorFactory> factory(provider.get(), UseDefaultIID());
    if (!factory) return false;
    processor_.reset(factory->CreateProcessor());
    return processor_ != nullptr;
  }

  ErrorCode CheckNow(const UIDRef& resource, bool notifyObservers) {
    if (!EnsureProcessor()) return kFailure;
    InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
    InterfacePtr<IVCProperties> properties = QuerySessionProperties();
    if (SkipSynchronousCheck(ThrottleInput(info, properties), IDThreading::IsMainThreadDomain())) return kSuccess;
    // This check supersedes a queued one: its result would be older.
    if (InterfacePtr<IAsyncWorkManager> manager = WorkManager()) {
      const AsyncWorkJobList jobs = JobsOf(*manager, resource);
      if (!jobs.empty()) manager->CancelJobs(jobs);
    }
    std::unique_ptr<HTTPLinkResourceStatePacket> packet =
        GatherStatePacket(resource, {.synchronous = true, .notifyObservers = notifyObservers});
    if (!packet) return kFailure;
    if (AppliedInvalidURI(*packet)) return kSuccess;
    auto* own = dynamic_cast<HTTPLinkResourceStateProcessor*>(processor_.get());
    // On the main thread the check uses the connections of the main thread's
    // transfers, so that placing one link after another reuses them.
    if (CurlShare* mainThread = own != nullptr ? CurlShare::MainThreadShare() : nullptr) {
      own->Process(*packet, *mainThread);
    } else {
      processor_->ProcessPacket(*packet);
      // The next synchronous check of this resource is far off, if it comes.
      if (own != nullptr) own->ReleaseConnections();
    }
    ApplyStateCheckResult(*packet);
    NoteCheckTime(resource);
    return kSuccess;
  }

  ErrorCode Queue(const UIDRef& resource) {
    InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
    InterfacePtr<IVCProperties> properties = QuerySessionProperties();
    const uint32 interval = properties ? properties->GetLinkStatusInterval() : 0;
    if (SkipQueuedCheck(ThrottleInput(info, properties), interval)) return kSuccess;
    InterfacePtr<IAsyncWorkManager> manager = WorkManager();
    if (!manager) return kFailure;
    const AsyncWorkPacketJobSpec spec = StateCheckJobSpec(resource);
    AsyncWorkJobList jobs;
    if (manager->FindJobs(spec, jobs)) return kSuccess;
    std::unique_ptr<HTTPLinkResourceStatePacket> packet =
        GatherStatePacket(resource, {.synchronous = false, .notifyObservers = true});
    if (!packet) return kFailure;
    if (AppliedInvalidURI(*packet)) return kSuccess;
    const AsyncWorkJobRef job = manager->PostJob(packet.release(), kHTTPAsyncWorkProcessorFactoryBoss, spec,
                                                 IAsyncWorkManager::kCompleteOnMainThread, &CompleteQueuedCheck);
    if (!job) return kFailure;
    if (info) info->SetLastCheckTime(IDTime::CurrentTime().GetTime());
    return kSuccess;
  }

  std::unique_ptr<AsyncWorkProcessor> processor_;
};

CREATE_PMINTERFACE(HTTPLinkResourceStateUpdater, kHTTPLinkResourceStateUpdaterImpl);
