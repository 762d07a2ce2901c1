// The Korvex column of the Links panel: each Korvex link's resolution,
// workflow version or refusal; clicking a resolution cell switches it.
#include <algorithm>
#include <vector>

#include "CLinkInfoProvider.h"
#include "IDataBase.h"
#include "IKorvexFacade.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ILinksUIUtils.h"
#include "InterfacePtr.h"
#include "KeyStates.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "korvex/KorvexLinkStatus.h"
#include "korvex/KorvexResourcesAtResolution.h"

namespace {

using namespace korvex_column;

PMString Key(const char* key) { return PMString(key); }

PMString Empty() {
  PMString empty;
  empty.SetTranslatable(kFalse);
  return empty;
}


// The workflow text: translated, with the file's version in place of its parameter.
PMString WorkflowText(const UIDRef& resource) {
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  if (!resource.IsValid() || !info) return Key("kKorvexWorkflow");
  PMString text("kKorvexWorkflowVwersion");
  text.Translate();
  StringUtils::ReplaceStringParameters(&text, PMString(info->GetVersion()));
  text.SetTranslatable(kFalse);
  return text;
}

// The resource the row's action works on: the row's own, else its link's.
UIDRef ActionResource(const UIDRef& link, const UIDRef& resource) {
  if (resource.IsValid()) return resource;
  if (!link.IsValid()) return UIDRef();
  IDataBase* document = link.GetDataBase();
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  const UID found = manager ? manager->GetResourceOfLink(link.GetUID()) : kInvalidUID;
  return found == kInvalidUID ? UIDRef() : UIDRef(document, found);
}

// The resources a click on the row (link, resource) switches without the
// Option/Alt key: when the row is one of two or more links selected in the
// Links panel, the resources of the selected links whose cells show the
// clicked one's status (each once, in selection order), as a designer who
// selected several links and clicked one of their cells expects; else the
// row's own resource.
UIDList SelectedAlike(const UIDRef& link, const UIDRef& resource, int32 status) {
  UIDList own(resource);
  InterfacePtr<ILinksUIUtils> utils(UtilsBoss::QueryUtils<ILinksUIUtils>());
  IDataBase* document = resource.GetDataBase();
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  if (!utils || !manager) return own;
  UIDList selected;
  utils->GetSelectedLinkResources(selected, ILinksUIUtils::kSelectedLinks);
  if (selected.GetDataBase() != document || selected.Length() < 2) return own;
  bool clickedIsSelected = false;
  std::vector<UID> resources;
  for (UID selectedLink : selected.UIDs()) {
    const UID selectedResource = manager->GetResourceOfLink(selectedLink);
    if (link.IsValid() ? selectedLink == link.GetUID() : selectedResource == resource.GetUID()) clickedIsSelected = true;
    if (std::find(resources.begin(), resources.end(), selectedResource) != resources.end()) continue;
    if (RowStatus(UIDRef(document, selectedLink), UIDRef(document, selectedResource)) != status) continue;
    resources.push_back(selectedResource);
  }
  if (!clickedIsSelected) return own;
  UIDList alike(document);
  for (UID uid : resources) alike.Append(uid);
  return alike;
}

}  // namespace

// Keeps nothing of its own: every answer is computed from the row's link
// objects. Main thread only.
class LinkInfoKorvexProvider : public CLinkInfoProvider {
 public:
  explicit LinkInfoKorvexProvider(IPMUnknown* boss) : CLinkInfoProvider(boss) {}

  PMString GetColumnName() override { return Key(kColumnKey); }
  PMRsrcID GetColumnIdentifier() override { return PMRsrcID{kColumnIdentifier, kVarnelConnectorPrefix}; }

  PMString GetInfoText(const UIDRef& link, const UIDRef& resource) override {
    switch (RowStatus(link, resource)) {
      case kUnauthenticated:
        return Key("kKorvexUnauthenticated");
      case kUnauthorized:
        return Key("kKorvexUnauthorized");
      case kLowRes:
      case kLowResSecondary:
        return Key("kKorvexLowRes");
      case kHighRes:
      case kHighResSecondary:
        return Key("kKorvexHighRes");
      case kWorkflow:
        return WorkflowText(resource);
      default:
        return Empty();
    }
  }

  PMRsrcID GetInfoStatus(const UIDRef& link, const UIDRef& resource) override {
    return PMRsrcID{RowStatus(link, resource), kVarnelConnectorPrefix};
  }

  bool16 CanDoAction(const UIDRef& link, const UIDRef& resource) override {
    const int32 status = RowStatus(link, resource);
    return status == kLowRes || status == kHighRes ? kTrue : kFalse;
  }

  void DoAction(const UIDRef& link, const UIDRef& resource) override {
    const UIDRef found = ActionResource(link, resource);
    if (!found.IsValid()) return;
    const int32 status = RowStatus(link, resource);
    if (status == kLowRes) Switch(link, found, status, ILinkResourceInfo::kResolutionLow, &IKorvexFacade::SwitchToHighRes);
    if (status == kHighRes) Switch(link, found, status, ILinkResourceInfo::kResolutionHigh, &IKorvexFacade::SwitchToLowRes);
  }

  PMString GetToolTip(const UIDRef& link, const UIDRef& resource) override {
    switch (RowStatus(link, resource)) {
      case kUnauthenticated:
        return Key("kKorvexUnauthenticatedTip");
      case kLowRes:
        return Key("kKorvexLowResTip");
      case kHighRes:
        return Key("kKorvexHighResTip");
      default:
        return Empty();
    }
  }

  // The resources' information, read from their URI and stamp as the
  // resource handler reads it when it is made; information read already
  // from the resource's URI keeps what the checks learnt since (the
  // service's refusal marks, metadata of a changed stamp); a relinked
  // resource is read again.
  void ReadResourceInformation(const UIDList& resources) override {
    IDataBase* document = resources.GetDataBase();
    for (UID uid : resources.UIDs()) {
      InterfacePtr<ILinkResourceInfo> info(document, uid, UseDefaultIID());
      if (!info) continue;
      InterfacePtr<ILinkResource> resource(info, UseDefaultIID());
      if (resource && !info->IsReadFrom(resource->GetURI())) info->ReadFromResource();
    }
  }

  int32 GetMinimumWidth() override { return 16; }

  int32 CompareInfo(const UIDRef& firstLink, const UIDRef& firstResource, const UIDRef& secondLink,
                    const UIDRef& secondResource) override {
    const int32 first = RowStatus(firstLink, firstResource);
    const int32 second = RowStatus(secondLink, secondResource);
    return first < second ? -1 : (first > second ? 1 : 0);
  }

 private:
  using ListSwitch = ErrorCode (IKorvexFacade::*)(const UIDList&, bool);

  // Switches `resource` (the clicked row's, whose cell shows `status`), or
  // with the Option/Alt key held every asset of its document at `resolution`
  // when there are more than one, or without it the selected links alike
  // when the row is among them (SelectedAlike): always one command. The
  // command reports its own failure through the global error code.
  static void Switch(const UIDRef& link, const UIDRef& resource, int32 status, int32 resolution,
                     ListSwitch operation) {
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    if (!facade) return;
    UIDList resources(resource);
    if (IsOptionAltKeyPressed()) {
      UIDList same = KorvexResourcesAtResolution(resource.GetDataBase(), resolution);
      if (same.Length() > 1) resources = same;
    } else {
      resources = SelectedAlike(link, resource, status);
    }
    (facade.get()->*operation)(resources, true);
  }
};

CREATE_PMINTERFACE(LinkInfoKorvexProvider, kLinkInfoKorvexProviderImpl);
