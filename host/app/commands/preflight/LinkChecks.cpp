#include "LinkChecks.h"

#include <vector>

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResourceStateUpdater.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "OpenDocuments.h"

namespace vchost_app {

std::set<UID> CheckEveryResource(vchost::HostSession& session, IDataBase* document) {
  std::set<UID> unchecked;
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  if (!manager) return unchecked;
  UIDList resources(document);
  manager->QueryResources(LinkResourceQuery(), resources);
  // All are queued before any is waited for, so that the checks run side by
  // side on the work manager's threads.
  std::vector<UIDRef> queued;
  for (UID uid : resources.UIDs()) {
    InterfacePtr<ILinkResourceStateUpdater> updater(manager->QueryResourceStateUpdater(uid));
    if (!updater) continue;
    const UIDRef resource(document, uid);
    if (updater->GetAsyncUpdateSupport() == 0 || updater->UpdateResourceStateAsync(resource) != kSuccess) {
      unchecked.insert(uid);
      continue;
    }
    queued.push_back(resource);
  }
  for (const UIDRef& resource : queued) {
    InterfacePtr<ILinkResourceStateUpdater> updater(manager->QueryResourceStateUpdater(resource.GetUID()));
    if (updater && updater->GetWaitSupport() != 0) updater->WaitForResourceStateUpdate(resource);
  }
  // The completions and the state-update commands they schedule.
  session.RunUntilIdle();
  return unchecked;
}

}  // namespace vchost_app
