// The data exchange handler of dragged asset URIs: decides whether dragged
// text or a URL is acceptable and copies it into the system's own scrap
// (internal flavor 0x594C), the string data on the handler's boss.
#include "CDataExchangeHandlerFor.h"
#include "ErrorUtils.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "VarnelConnectorUIID.h"
#include "dragdrop/DropAcceptance.h"
#include "dragdrop/FlavorText.h"

// Main thread only; the host keeps one for the length of a drag.
class VarnelConnectorUIDEHandler : public CDataExchangeHandlerFor {
 public:
  explicit VarnelConnectorUIDEHandler(IPMUnknown* boss) : CDataExchangeHandlerFor(boss) {}

  void Clear() override { StoreScrap(PMString()); }

  bool16 IsEmpty() const override {
    InterfacePtr<IStringData> scrap(this, UseDefaultIID());
    return !scrap || scrap->GetString().IsEmpty() ? kTrue : kFalse;
  }

  PMFlavor GetFlavor() const override { return DropAcceptance::kDropURIFlavor; }

  // Text is looked at (an acceptable URI); a URL is taken whenever HTML
  // linking is on, whatever it says.
  DragDrop::DataExchangeResponse CanConvertExternalFlavor(PMDataObject* data) override {
    if (data == nullptr) return {};
    if (data->FlavorExists(kTEXTExternalFlavor)) {
      const bool acceptable = DropAcceptance::IsAcceptableText(ReadFlavorText(data, kTEXTExternalFlavor));
      return DragDrop::DataExchangeResponse{acceptable ? kTrue : kFalse, kTEXTExternalFlavor, 0, 0};
    }
    if (data->FlavorExists(kURLExternalFlavor)) {
      return DragDrop::DataExchangeResponse{DropAcceptance::HTMLLinkingOn() ? kTrue : kFalse, kURLExternalFlavor, 0, 0};
    }
    return {};
  }

  bool16 CanConvertFromFlavor(PMFlavor flavor) override {
    if (flavor == kTEXTExternalFlavor) return kTrue;
    if (flavor == kURLExternalFlavor) return DropAcceptance::HTMLLinkingOn() ? kTrue : kFalse;
    return kFalse;
  }

  ErrorCode ConvertExternalFlavor(PMDataObject* data, PMFlavor flavor) override {
    if (flavor == kURLExternalFlavor || flavor == kTEXTExternalFlavor) StoreScrap(ReadFlavorText(data, flavor));
    return ErrorUtils::PMGetGlobalErrorCode() != kSuccess ? kFailure : kSuccess;
  }

 private:
  void StoreScrap(const PMString& text) {
    InterfacePtr<IStringData> scrap(this, UseDefaultIID());
    if (scrap) scrap->Set(text);
  }
};

CREATE_PMINTERFACE(VarnelConnectorUIDEHandler, kVarnelConnectorUIDEHandlerImpl);
