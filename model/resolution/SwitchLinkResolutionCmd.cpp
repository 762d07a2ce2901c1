#include "resolution/SwitchLinkResolutionCmd.h"

#include <algorithm>

#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "IResolutionRecord.h"
#include "IResolutionSwitchReport.h"
#include "ISession.h"
#include "UtilsBoss.h"
#include "links/ParallelStateChecks.h"
#include "util/TextFunctions.h"

namespace {

InterfacePtr<ILinkManager> LinkManagerOf(IDataBase* database) {
  if (database == nullptr) return InterfacePtr<ILinkManager>();
  return InterfacePtr<ILinkManager>(database, database->GetRootUID(), UseDefaultIID());
}

}  // namespace

SwitchLinkResolutionCmd::SwitchLinkResolutionCmd(IPMUnknown* boss, const Direction& direction)
    : Command(boss), direction_(direction) {
  // A regular step of the document's undo history.
  SetUndoability(kRegularUndo);
}

void SwitchLinkResolutionCmd::SetUpTarget() {
  const UIDList* items = GetItemList();
  if (items == nullptr || items->GetDataBase() == nullptr) return;
  database_ = items->GetDataBase();
  SetTarget(database_);
  if (InterfacePtr<ILinkManager> manager = LinkManagerOf(database_)) {
    SetTarget(UIDRef(database_, database_->GetRootUID()));
  }
}

PMString* SwitchLinkResolutionCmd::CreateName() {
  const UIDList* items = GetItemList();
  const bool plural = items != nullptr && items->Length() >= 2;
  return new PMString(plural ? direction_.pluralName : direction_.singularName);
}

bool SwitchLinkResolutionCmd::Switches(const ILinkResourceInfo& info) const {
  if (!info.IsKorvexAsset()) return false;
  const bool low = info.GetResolution() == ILinkResourceInfo::kResolutionLow;
  return direction_.switchesFromLowOnly ? low : !low;
}

std::vector<SwitchLinkResolutionCmd::Entry> SwitchLinkResolutionCmd::CollectEntries(ILinkManager& manager,
                                                                                    bool& complete) const {
  std::vector<Entry> entries;
  complete = true;
  const UIDList& items = *GetItemList();
  for (int32 index = 0; index < items.Length(); ++index) {
    const UID uid = items[index];
    if (!manager.IsResource(uid)) {
      complete = false;
      break;
    }
    // The link manager hands out a resource initialised: its handler reads
    // the resource's information before anything here looks at it.
    InterfacePtr<ILinkResourceHandler> handler(manager.QueryResourceHandler(uid));
    InterfacePtr<ILinkResourceInfo> info(database_, uid, UseDefaultIID());
    if (!info) {
      complete = false;
      break;
    }
    const bool listed = std::any_of(entries.begin(), entries.end(), [uid](const Entry& entry) { return entry.resource == uid; });
    if (!listed && Switches(*info)) entries.push_back(Entry{uid, info->GetResolution()});
  }
  return entries;
}

std::vector<RenditionFetch> SwitchLinkResolutionCmd::PlanFetches(const std::vector<Entry>& entries,
                                                                std::vector<int>& fetchOf) const {
  std::vector<RenditionFetch> fetches;
  fetchOf.assign(entries.size(), -1);
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  if (!cache) return fetches;
  std::vector<InterfacePtr<ILinkResource>> resources;
  std::vector<ILinkResource*> asked;
  for (const Entry& entry : entries) {
    resources.emplace_back(database_, entry.resource, UseDefaultIID());
    asked.push_back(resources.back().get());
  }
  // The resources are at their new resolution, with the stamp their check
  // wrote: the cache names and the URLs are those the link update will ask
  // for. The cache answers for all of them at once.
  std::vector<IDFile> files;
  std::vector<bool> cached;
  cache->FindCacheFiles(asked, files, cached);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    InterfacePtr<ILinkResourceInfo> info(database_, entries[index].resource, UseDefaultIID());
    const InterfacePtr<ILinkResource>& resource = resources[index];
    if (!info || !resource || cached[index] || !files[index].HasPath()) continue;
    std::string contentURL;
    ResourceDownloadPlan plan = PlanResourceDownload(info, URIToURLText(resource->GetURI()), contentURL);
    // Nothing to fetch ahead (no URL for that rendition yet): the link
    // update finds out, as without the batch.
    if (plan.steps == ResourceDownloadPlan::Steps::kNone) continue;
    fetchOf[index] = static_cast<int>(fetches.size());
    fetches.push_back(RenditionFetch{std::move(plan), files[index], false, {}});
  }
  return fetches;
}

void SwitchLinkResolutionCmd::Fallback(UID resource, IResolutionSwitchReport* report) {
  InterfacePtr<ILinkResourceInfo> info(database_, resource, UseDefaultIID());
  if (info) info->SetResolution(direction_.fallback);
  InterfacePtr<IResolutionRecord> record(database_, resource, UseDefaultIID());
  if (record) record->SetResolution(direction_.fallback, kTrue);
  if (report != nullptr) report->AddFailed(resource);
}

void SwitchLinkResolutionCmd::SetNewResolution(const Entry& entry) {
  InterfacePtr<ILinkResourceInfo> info(database_, entry.resource, UseDefaultIID());
  if (!info) return;
  InterfacePtr<IResolutionRecord> record(database_, entry.resource, UseDefaultIID());
  if (record) {
    // The step's snapshot of the record must hold the resolution in force.
    record->SetResolution(entry.before, kFalse);
    record->SetResolution(direction_.target, kTrue);
  }
  info->SetResolution(direction_.target);
}

void SwitchLinkResolutionCmd::UpdateLinks(UID resource, ILinkManager& manager, ILinkUtils& utils) {
  UIDList links(database_);
  manager.GetLinksOfResource(resource, links);
  for (int32 index = 0; index < links.Length(); ++index) {
    UIDRef updated;
    // The state was checked at the new resolution just now; the link takes
    // that content and that stamp.
    utils.UpdateLink(links.GetRef(index), kFalse, updated);
  }
}

void SwitchLinkResolutionCmd::Do() {
  if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
  switched_.clear();
  InterfacePtr<IResolutionSwitchReport> report(this, UseDefaultIID());
  if (report) report->Reset(database_);
  InterfacePtr<ILinkManager> manager = LinkManagerOf(database_);
  InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
  if (!manager || !utils) {
    ErrorUtils::PMSetGlobalErrorCode(kFailure);
    return;
  }
  bool complete = true;
  const std::vector<Entry> collected = CollectEntries(*manager, complete);
  // A UID that names no resource fails the command, and the host takes back
  // whatever a failed command changed in the document: stamps, links,
  // records. The resolution lives outside the document, so nothing is
  // switched at all, rather than entries left at a resolution their stamps
  // and links no longer name.
  if (!complete) {
    ErrorUtils::PMSetGlobalErrorCode(kFailure);
    return;
  }
  // First each resource's state at its new resolution, checked now: the stamp
  // that check writes names the cache file the fetch fills and is the stamp
  // the links take, so they are up to date at the new resolution; a token
  // the check renewed is the one the fetches send.
  // The checks run in parallel on the work manager's workers, as background
  // checks do, and are applied here before the fetches are planned.
  std::vector<Entry> entries;
  std::vector<UIDRef> resources;
  for (const Entry& entry : collected) {
    SetNewResolution(entry);
    resources.push_back(UIDRef(database_, entry.resource));
  }
  std::vector<bool> checked;
  CheckStatesInParallel(resources, checked);
  for (std::size_t index = 0; index < collected.size(); ++index) {
    if (checked[index]) {
      entries.push_back(collected[index]);
    } else {
      Fallback(collected[index].resource, report.get());
    }
  }
  std::vector<int> fetchOf;
  std::vector<RenditionFetch> fetches = PlanFetches(entries, fetchOf);
  PerformRenditionFetches(fetches);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const UID resource = entries[index].resource;
    const int fetch = fetchOf[index];
    if (fetch >= 0 && !fetches[static_cast<std::size_t>(fetch)].succeeded) {
      Fallback(resource, report.get());
      if (report) report->SetFailureReason(resource, fetches[static_cast<std::size_t>(fetch)].why);
      // Its stamp must name the resolution it stays at, as its links' do.
      utils->UpdateResourceStatesNow(UIDList(UIDRef(database_, resource)), kTrue);
      continue;
    }
    if (fetch >= 0 && report) report->AddFetched(resource);
    UpdateLinks(resource, *manager, *utils);
    switched_.push_back(resource);
    if (report) report->AddSwitched(resource);
  }
}

void SwitchLinkResolutionCmd::DoNotify() {
  for (UID uid : switched_) {
    InterfacePtr<IResolutionRecord> record(database_, uid, UseDefaultIID());
    InterfacePtr<ILinkResourceInfo> info(database_, uid, UseDefaultIID());
    if (record && info && record->GetResolution() != ILinkResourceInfo::kResolutionUndecided) {
      info->SetResolution(record->GetResolution());
    }
  }
}
