// The host's Status column: what the link shows (OK, missing, modified, ...).
// A row grouping the links of one resource shows the first of its links'
// statuses that is not OK, else OK.
#include <optional>

#include "CLinkInfoProvider.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkUtils.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "UIDList.h"
#include "UtilsBoss.h"
#include "linkspanel/HostColumnRows.h"
#include "linkspanel/HostLinkInfoColumns.h"

namespace host {
namespace {

// Status pictures of the host: this offset plus the status.
constexpr int32 kStatusPictureBase = 100;

const char* StatusKey(ILinkUtils::LinkStatus status) {
  switch (status) {
    case ILinkUtils::kLinkNormal:
      return "#LinkStatusOK";
    case ILinkUtils::kLinkMissing:
      return "#LinkStatusMissing";
    case ILinkUtils::kLinkOutOfDate:
      return "#LinkStatusModified";
    case ILinkUtils::kLinkServerError:
      return "#LinkStatusServerError";
    case ILinkUtils::kLinkInaccessible:
      return "#LinkStatusInaccessible";
    case ILinkUtils::kLinkNoHandler:
      return "#LinkStatusNoHandler";
    case ILinkUtils::kLinkUnknown:
      break;
  }
  return "";
}

}  // namespace

// Main thread only.
class LinkInfoStatusProvider : public CLinkInfoProvider {
 public:
  explicit LinkInfoStatusProvider(IPMUnknown* boss) : CLinkInfoProvider(boss) {}

  PMString GetColumnName() override { return PMString(kStatusColumnKey); }
  PMRsrcID GetColumnIdentifier() override { return kStatusColumnID; }
  PMString GetInfoText(const UIDRef& link, const UIDRef& resource) override {
    const std::optional<ILinkUtils::LinkStatus> status = StatusOf(link, resource);
    return status ? PMString(StatusKey(*status)) : Untranslated("");
  }
  PMRsrcID GetInfoStatus(const UIDRef& link, const UIDRef& resource) override {
    const std::optional<ILinkUtils::LinkStatus> status = StatusOf(link, resource);
    return {status ? kStatusPictureBase + *status : 0, host_ids::kHostBlock};
  }
  // By status: OK first, then missing, modified, server error, inaccessible.
  int32 CompareInfo(const UIDRef& firstLink, const UIDRef& firstResource, const UIDRef& secondLink,
                    const UIDRef& secondResource) override {
    auto value = [](std::optional<ILinkUtils::LinkStatus> status) {
      return status ? std::optional<int64>(*status) : std::nullopt;
    };
    return CompareValues(value(StatusOf(firstLink, firstResource)), value(StatusOf(secondLink, secondResource)));
  }

 private:
  // None for a row without a link or without a known status.
  static std::optional<ILinkUtils::LinkStatus> StatusOf(const UIDRef& link, const UIDRef& resource) {
    InterfacePtr<ILinkUtils> utilities(UtilsBoss::QueryUtils<ILinkUtils>());
    if (!utilities) return std::nullopt;
    if (link.GetUID() != kInvalidUID) return Known(utilities->GetLinkStatus(link));
    IDataBase* document = resource.GetDataBase();
    if (document == nullptr || resource.GetUID() == kInvalidUID) return std::nullopt;
    InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
    if (!manager) return std::nullopt;
    UIDList links(document);
    manager->GetLinksOfResource(resource.GetUID(), links);
    std::optional<ILinkUtils::LinkStatus> status;
    for (UID uid : links.UIDs()) {
      const std::optional<ILinkUtils::LinkStatus> one = Known(utilities->GetLinkStatus(UIDRef(document, uid)));
      if (one && *one != ILinkUtils::kLinkNormal) return one;
      if (!status) status = one;
    }
    return status;
  }

  static std::optional<ILinkUtils::LinkStatus> Known(ILinkUtils::LinkStatus status) {
    return status == ILinkUtils::kLinkUnknown ? std::nullopt : std::optional<ILinkUtils::LinkStatus>(status);
  }
};

CREATE_PMINTERFACE(LinkInfoStatusProvider, kLinkInfoStatusProviderImpl.Get());

}  // namespace host
