/*
 * Checks many resources by posting a job for each and then blocking until the jobs are done. The
 * first loop gathers and posts everything before the wait, so checks can overlap. The completion
 * applies a result and records its packet, and the last loop turns those records into the flags in
 * `checked` and sets the check times.
 */
#include "links/ParallelStateChecks.h"

#include <algorithm>
#include <memory>

#include "IAsyncWorkManager.h"
#include "IDThreading.h"
#include "IDTime.h"
#include "ILinkResourceInfo.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "VarnelConnectorID.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "links/StateCheckApplication.h"
#include "links/StateCheckGathering.h"
#include "links/StateCheckJob.h"

void CheckStatesInParallel(const std::vector<UIDRef>& resources, std::vector<bool>& checked) {
  VC_ASSERT_MAIN_THREAD();
  // Flags start false, so the early return and the `continue` paths below leave a resource
  // reported as unchecked.
  checked.assign(resources.size(), false);
  InterfacePtr<IAsyncWorkManager> manager(GetExecutionContextSession(), UseDefaultIID());
  if (!manager) return;
  std::vector<const AsyncWorkPacket*> posted(resources.size(), nullptr);
  // The packets whose checks completed and were applied; completions run on
  // the main thread, inside WaitForJobs, and may outlive this call only as
  // far as the shared list does.
  auto completed = std::make_shared<std::vector<const AsyncWorkPacket*>>();
  const AsyncWorkCompletion completion = [completed](AsyncWorkPacket& packet, const AsyncWorkJob& job) {
    auto* statePacket = dynamic_cast<HTTPLinkResourceStatePacket*>(&packet);
    if (statePacket == nullptr || job.ProcessingFailed()) return;
    ApplyStateCheckResult(*statePacket);
    completed->push_back(&packet);
  };
  AsyncWorkJobList jobs;
  for (std::size_t index = 0; index < resources.size(); ++index) {
    const UIDRef& resource = resources[index];
    // This check supersedes a queued one: its result would be older.
    AsyncWorkJobList queued;
    if (manager->FindJobs(StateCheckJobSpec(resource), queued)) manager->CancelJobs(queued);
    std::unique_ptr<HTTPLinkResourceStatePacket> packet =
        GatherStatePacket(resource, {.synchronous = true, .notifyObservers = true});
    if (!packet) continue;
    // The address is taken before release() gives the packet up, and afterwards serves only for
    // comparison.
    const AsyncWorkPacket* identity = packet.get();
    const AsyncWorkJobRef job = manager->PostJob(packet.release(), kHTTPAsyncWorkProcessorFactoryBoss,
                                                 StateCheckJobSpec(resource), IAsyncWorkManager::kCompleteOnMainThread,
                                                 completion);
    if (!job) continue;
    posted[index] = identity;
    jobs.push_back(job);
  }
  manager->WaitForJobs(jobs, kTrue);
  for (std::size_t index = 0; index < resources.size(); ++index) {
    if (posted[index] == nullptr) continue;
    // Checks may finish in any order, so a resource is matched by its packet's address, not by
    // position. If A and B are posted and only B's processing succeeds, `completed` holds B alone
    // and the flags are false, true.
    checked[index] = std::find(completed->begin(), completed->end(), posted[index]) != completed->end();
    if (!checked[index]) continue;
    InterfacePtr<ILinkResourceInfo> info(resources[index], UseDefaultIID());
    if (info) info->SetLastCheckTime(IDTime::CurrentTime().GetTime());
  }
}
