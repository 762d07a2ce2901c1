#include "korvex/KorvexLinkStatus.h"

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "UIDList.h"

namespace korvex_column {
namespace {

// Deeper nesting than this is taken as a damaged document and shows nothing.
constexpr int32 kMaximumNesting = 32;

int32 RowStatusAt(const UIDRef& link, const UIDRef& resource, int32 depth);


InterfacePtr<ILinkManager> ManagerOf(IDataBase* database) {
  if (database == nullptr) return InterfacePtr<ILinkManager>();
  return InterfacePtr<ILinkManager>(database, database->GetRootUID(), UseDefaultIID());
}

int32 ByResolution(int32 resolution, int32 low, int32 high) {
  if (resolution == ILinkResourceInfo::kResolutionLow) return low;
  if (resolution == ILinkResourceInfo::kResolutionHigh) return high;
  return kNothing;
}

// The status the resource decides on its own; kNothing with `decided` false
// when the group rules must decide.
int32 ResourceStatus(const UIDRef& resource, bool& decided) {
  decided = true;
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  InterfacePtr<ILinkResource> host(resource, UseDefaultIID());
  if (!info || !host || (!info->IsKorvexAsset() && !info->IsWorkflowFile())) return kNothing;
  const ILinkResource::ResourceState state = host->GetState();
  if (state == ILinkResource::kMissing || state == ILinkResource::kServerError) return kNothing;
  if (state == ILinkResource::kInaccessible) {
    if (!info->IsAuthenticated()) return kUnauthenticated;
    return info->IsAuthorized() ? kUnauthenticated : kUnauthorized;
  }
  if (info->IsWorkflowFile()) return kWorkflow;
  if (state == ILinkResource::kOutOfDate) return ByResolution(info->GetResolution(), kLowRes, kHighRes);
  if (host->GetSecondaryState() == ILinkResource::kOutOfDate)
    return ByResolution(info->GetResolution(), kLowResSecondary, kHighResSecondary);
  decided = false;
  return kNothing;
}

// Remembers what the rows of a group gave, for the order of precedence.
class GroupTally {
 public:
  // True when `status` is a refusal, which answers for the whole group.
  bool Add(int32 status) {
    if (status == kUnauthenticated || status == kUnauthorized) {
      refusal_ = status;
      return true;
    }
    seen_[Slot(status)] = true;
    return false;
  }
  int32 Result() const {
    if (refusal_ != 0) return refusal_;
    for (int32 status : {kWorkflow, kLowRes, kHighRes, kLowResSecondary, kHighResSecondary}) {
      if (seen_[Slot(status)]) return status;
    }
    return kNothing;
  }

 private:
  static int Slot(int32 status) { return (status - kUnauthenticated) / 2 % 8; }
  bool seen_[8] = {};
  int32 refusal_ = 0;
};

// The links of `links` scanned from the last to the first; each row's
// resource is `resource` when given, else the link's own.
int32 GroupStatus(const UIDList& links, const UIDRef& resource, const ILinkManager& manager, int32 depth) {
  GroupTally tally;
  IDataBase* database = links.GetDataBase();
  for (int32 index = links.Length() - 1; index >= 0; --index) {
    const UID link = links[index];
    const UIDRef rowResource = resource.IsValid() ? resource : UIDRef(database, manager.GetResourceOfLink(link));
    if (tally.Add(RowStatusAt(UIDRef(database, link), rowResource, depth + 1))) break;
  }
  return tally.Result();
}

int32 RowStatusAt(const UIDRef& link, const UIDRef& resource, int32 depth) {
  if (depth > kMaximumNesting) return kNothing;
  if (resource.IsValid()) {
    bool decided = false;
    const int32 status = ResourceStatus(resource, decided);
    if (decided) return status;
  }
  InterfacePtr<ILinkManager> manager = ManagerOf(link.IsValid() ? link.GetDataBase() : resource.GetDataBase());
  if (link.IsValid() && manager) {
    UIDList nested(link.GetDataBase());
    manager->GetNestedLinks(link.GetUID(), nested);
    if (!nested.IsEmpty()) return GroupStatus(nested, UIDRef(), *manager, depth);
  } else if (resource.IsValid() && manager) {
    UIDList links(resource.GetDataBase());
    manager->GetLinksOfResource(resource.GetUID(), links);
    return GroupStatus(links, resource, *manager, depth);
  }
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  if (!resource.IsValid() || !info) return kNothing;
  if (info->IsWorkflowFile()) return kWorkflow;
  return ByResolution(info->GetResolution(), kLowRes, kHighRes);
}

}  // namespace

int32 RowStatus(const UIDRef& link, const UIDRef& resource) { return RowStatusAt(link, resource, 0); }

}  // namespace korvex_column
