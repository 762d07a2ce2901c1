// Base of Links-panel column providers: the defaults of ILinkInfoProvider.
#pragma once

#include "CPMUnknown.h"
#include "ILinkInfoProvider.h"

// A subclass supplies at least the name, the identifier, the text and the status.
class VCHOST_API CLinkInfoProvider : public CPMUnknown<ILinkInfoProvider> {
 public:
  explicit CLinkInfoProvider(IPMUnknown* boss) : CPMUnknown<ILinkInfoProvider>(boss) {}

  bool16 IsLinkInfoDynamic() override { return kFalse; }
  bool16 CanDoSingleClickAction() override { return kFalse; }
  void DoSingleClickAction(const UIDRef&, const UIDRef&) override {}
  bool16 CanDoAction(const UIDRef&, const UIDRef&) override { return kFalse; }
  void DoAction(const UIDRef&, const UIDRef&) override {}
  PMString GetToolTip(const UIDRef&, const UIDRef&) override;
  int32 GetMinimumWidth() override { return 0; }
  TextAlignment GetInfoTextAlignment() override { return kAlignLeft; }
  void ReadResourceInformation(const UIDList&) override {}
  void AttachToDocument(IDataBase*) override {}
  void DetachFromDocument(IDataBase*) override {}
  bool16 ShouldCauseRefreshOfInfo(PMIID changed) override;
  int32 CompareInfo(const UIDRef& firstLink, const UIDRef& firstResource, const UIDRef& secondLink,
                    const UIDRef& secondResource) override;
};
