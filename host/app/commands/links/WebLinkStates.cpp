/*
 * Takes snapshots of a document's web links, compares them, renders them as JSON or text, and
 * drives the queued work behind them. ReadWebLinks builds the first snapshot and RereadWebLinks
 * refreshes it in place; both fill the changing fields through ReadCurrent, so two snapshots can
 * be compared field by field with DiffersFrom. The job functions pick a document's work through
 * one shared filter. Nothing is kept here between calls: the caller owns the snapshots.
 */
#include "WebLinkStates.h"

#include <algorithm>
#include <map>

#include "IAsyncWorkManager.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceInfo.h"
#include "ILinkResourceStateUpdater.h"
#include "ILinkUtils.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "LinkResourceQuery.h"
#include "CommandText.h"
#include "OpenDocuments.h"
#include "StringUtils.h"
#include "UtilsBoss.h"

namespace vchost_app {
namespace {

// State, status, stamp and URI of `link` now; false when it is no link of a resource any more.
bool ReadCurrent(IDataBase* document, ILinkUtils* utilities, WebLinkState& link) {
  // All checks come before the first write to `link`, so a false return leaves it untouched. A
  // link that now points at another resource fails here too, not only a deleted one.
  InterfacePtr<ILinkResource> resource(document, link.resource, UseDefaultIID());
  InterfacePtr<ILink> object(document, link.link, UseDefaultIID());
  if (!resource || !object || object->GetResource() != link.resource) return false;
  link.uri = UTF8(resource->GetURI().GetURI());
  link.stamp = UTF8(resource->GetStamp());
  link.state = static_cast<int32>(resource->GetState());
  link.status = utilities ? utilities->GetLinkStatus(UIDRef(document, link.link)) : ILinkUtils::kLinkUnknown;
  return true;
}

// The one filter behind both UnfinishedJobsOf and CancelQueuedJobsOf, so that the two look at the
// same set of jobs.
AsyncWorkPacketJobSpec JobsOf(IDataBase* document) {
  AsyncWorkPacketJobSpec spec;
  spec.SetProperty(AsyncWorkPacketJobSpec::kDatabaseProp, document);
  return spec;
}

}  // namespace

// The name is left out on purpose of the comparison: ReadCurrent does not refresh it, so a reread
// link carries its old name.
bool WebLinkState::DiffersFrom(const WebLinkState& other) const {
  return state != other.state || status != other.status || stamp != other.stamp || uri != other.uri;
}

WebLinks ReadWebLinks(IDataBase* document) {
  WebLinks found;
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  if (!manager) return found;
  InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
  LinkResourceQuery query;
  query.SetScheme(WideString("http"));
  query.SetScheme(WideString("https"));
  UIDList resources(document);
  manager->QueryResources(query, resources);
  // One pass over the links rather than one per resource: a document of a
  // thousand links would otherwise look at a million.
  std::map<UID, std::vector<UID>> linksOfResource;
  UIDList links(document);
  manager->GetLinks(links);
  for (UID linkUID : links.UIDs()) {
    InterfacePtr<ILink> link(document, linkUID, UseDefaultIID());
    // Links of other resources land in the map as well; they do no harm, since only the queried
    // resources are looked up below.
    if (link) linksOfResource[link->GetResource()].push_back(linkUID);
  }
  for (UID resourceUID : resources.UIDs()) {
    // Recorded before the resource is opened, so a resource can be listed here without having an
    // entry in `links`.
    found.resources.push_back(resourceUID);
    InterfacePtr<ILinkResource> resource(document, resourceUID, UseDefaultIID());
    InterfacePtr<ILinkResourceHandler> handler(manager->QueryResourceHandler(resourceUID));
    if (!resource) continue;
    const URI uri = resource->GetURI();
    // Worked out once per resource and shared by all its links; without a handler the resource's
    // own short name stands in.
    const std::string name = UTF8(handler ? handler->GetShortResourceName(UIDRef(document, resourceUID), uri, kFalse)
                                          : resource->GetShortName(kTrue));
    for (UID linkUID : linksOfResource[resourceUID]) {
      WebLinkState link;
      link.link = linkUID;
      link.resource = resourceUID;
      link.name = name;
      if (ReadCurrent(document, utilities.get(), link)) found.links.push_back(std::move(link));
    }
  }
  // The links were gathered resource by resource. If one resource has links 21 and 35 and the next
  // has link 30, the list reads 21, 35, 30 before the sort and 21, 30, 35 after it.
  std::sort(found.links.begin(), found.links.end(),
            [](const WebLinkState& a, const WebLinkState& b) { return a.link < b.link; });
  return found;
}

void RereadWebLinks(IDataBase* document, std::vector<WebLinkState>& known) {
  InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
  for (WebLinkState& link : known) {
    // The size and order of `known` do not change, so a caller can compare old and new by index,
    // as ShowChanges does.
    WebLinkState current = link;
    if (ReadCurrent(document, utilities.get(), current)) link = std::move(current);
  }
}

nlohmann::json WebLinkStateJSON(const WebLinkState& link) {
  return {{"state", link.state},
          {"state_name", ResourceStateName(link.state)},
          {"status", LinkStatusName(link.status)},
          {"stamp", link.stamp}};
}

std::string WebLinkStateText(const WebLinkState& link) {
  return std::string(ResourceStateName(link.state)) + ", " + LinkStatusName(link.status);
}

CheckRequests RequestQueuedChecks(IDataBase* document, const std::vector<UID>& resources) {
  CheckRequests requests;
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  if (!manager) {
    // Without a link manager no request can be made, so each resource is reported as refused
    // rather than dropped silently.
    requests.refused = resources;
    return requests;
  }
  for (UID resource : resources) {
    InterfacePtr<ILinkResourceStateUpdater> updater(manager->QueryResourceStateUpdater(resource));
    if (!updater) {
      requests.withoutUpdater.push_back(resource);
      continue;
    }
    // The resource's last check time moves exactly when its updater queued
    // a check; a request within the status interval, or while a check is
    // queued already, leaves it.
    InterfacePtr<ILinkResourceInfo> info(document, resource, UseDefaultIID());
    // Must be read before the request, as the comparison afterwards depends on it: 500 before and
    // 500 after means accepted but not queued. Without `info` an accepted request can't be told
    // apart and goes in no list.
    const uint64 lastCheck = info ? info->GetLastCheckTime() : 0;
    if (updater->UpdateResourceStateAsync(UIDRef(document, resource)) != kSuccess) {
      requests.refused.push_back(resource);
    } else if (info && info->GetLastCheckTime() != lastCheck) {
      requests.queued.push_back(resource);
    }
  }
  return requests;
}

AsyncWorkJobList UnfinishedJobsOf(IDataBase* document) {
  AsyncWorkJobList jobs;
  InterfacePtr<IAsyncWorkManager> work(GetExecutionContextSession(), UseDefaultIID());
  if (work) work->FindJobs(JobsOf(document), jobs);
  return jobs;
}

void CancelQueuedJobsOf(IDataBase* document) {
  InterfacePtr<IAsyncWorkManager> work(GetExecutionContextSession(), UseDefaultIID());
  if (!work) return;
  AsyncWorkJobList jobs;
  work->FindJobs(JobsOf(document), jobs);
  AsyncWorkJobList queued;
  for (const AsyncWorkJobRef& job : jobs) {
    // Jobs in any other state are left alone, so that work already begun can finish and be
    // applied.
    if (job->GetState() == AsyncWorkJob::kQueued) queued.push_back(job);
  }
  if (!queued.empty()) work->CancelJobs(queued);
}

}  // namespace vchost_app
