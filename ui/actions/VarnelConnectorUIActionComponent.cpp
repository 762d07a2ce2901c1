// The UI plug-in's menu actions: about box, connector address, cache
// clearing and trimming, asset page, link updates, logging switches and log
// files. Stateless: every call queries what it needs afresh.
#include <optional>

#include "CActionComponent.h"
#include "CAlert.h"
#include "IActionStateList.h"
#include "IVCProperties.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "UtilsBoss.h"
#include "VarnelConnectorUIID.h"
#include "actions/CacheActions.h"
#include "actions/LinkActions.h"
#include "actions/LoggingActions.h"
#include "actions/SessionObjects.h"
#include "actions/TargetedLinkResources.h"
#include "actions/WebAddress.h"

namespace {

// The product's web site, opened when no connector properties are loaded.
constexpr const char* kBuiltInConnectorAddress = "https://www.korvex.com/";

int16 EnabledIf(bool condition) { return condition ? int16{kEnabledAction} : int16{kDisabled_Unselected}; }

void ShowAbout() {
  CAlert::ModalAlert(PMString("0x1a3200kVarnelConnectorUIAboutKorvexStringKey"), PMString("OK"), PMString(), PMString(), 1,
                     1);
}

// The connector URL of the properties, else the built-in address; handed to
// the browser only when it is an http or https URL.
void OpenConnectorAddress() {
  InterfacePtr<IVCProperties> properties = QuerySessionInterface<IVCProperties>();
  PMString address = properties ? properties->GetConnectorURL() : PMString(kBuiltInConnectorAddress);
  address.SetTranslatable(kFalse);
  if (!IsWebAddress(address.GetUTF8String())) return;
  InterfacePtr<IVarnelConnectorFacade> facade(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
  if (facade) facade->OpenURLInBrowser(address, nullptr);
}

// The targeted resources of one state update or action, found on first use.
class Targets {
 public:
  explicit Targets(IActiveContext* context) : context_(context) {}
  const UIDList& Get() {
    if (!targets_) targets_ = TargetedLinkResources(context_);
    return *targets_;
  }

 private:
  IActiveContext* context_;  // not counted; the caller's reference outlives this
  std::optional<UIDList> targets_;
};

// The state rule of `action`; nullopt for the actions whose state the host keeps.
std::optional<int16> StateOf(ActionID action, IActiveContext* context, Targets& targets) {
  if (action == kClearCacheActionID) return EnabledIf(CacheActions::CanClear());
  if (action == kTrimCacheActionID) return EnabledIf(CacheActions::CanTrim());
  if (action == kOpenAssetPageActionID) return EnabledIf(LinkActions::CanOpenAssetPage(targets.Get()));
  if (action == kUpdateTargetedLinksActionID) return EnabledIf(!targets.Get().IsEmpty());
  if (action == kUpdateAllLinksActionID) return EnabledIf(!LinkActions::AllLinkResources(context).IsEmpty());
  if (action == kHTTPLoggingActionID) return LoggingActions::SwitchState(LoggingActions::Switch::kHTTPLogging);
  if (action == kAuthRefreshLoggingActionID)
    return LoggingActions::SwitchState(LoggingActions::Switch::kAuthRefreshLogging);
  if (action == kDeleteLogFilesActionID) return EnabledIf(LoggingActions::AnyLogFileExists());
  return std::nullopt;
}

void UpdateTargetedLinks(IActiveContext* context) {
  const UIDList targets = TargetedLinkResources(context);
  if (!targets.IsEmpty()) LinkActions::UpdateStates(targets);
}

void UpdateAllLinks(IActiveContext* context) {
  const UIDList resources = LinkActions::AllLinkResources(context);
  if (!resources.IsEmpty()) LinkActions::UpdateStates(resources);
}

}  // namespace

class VarnelConnectorUIActionComponent : public CActionComponent {
 public:
  explicit VarnelConnectorUIActionComponent(IPMUnknown* boss) : CActionComponent(boss) {}

  void UpdateActionStates(IActiveContext* context, IActionStateList* list, IPMUnknown*) override {
    if (list == nullptr) return;
    Targets targets(context);
    for (int32 index = 0; index < list->Length(); ++index) {
      const std::optional<int16> state = StateOf(list->GetNthAction(index), context, targets);
      if (state) list->SetNthActionState(index, *state);
    }
  }

  void DoAction(IActiveContext* context, ActionID action, IPMUnknown*) override {
    if (action == kAboutActionID) return ShowAbout();
    if (action == kOpenConnectorAddressActionID) return OpenConnectorAddress();
    if (action == kClearCacheActionID) return CacheActions::ConfirmAndClear();
    if (action == kTrimCacheActionID) return CacheActions::ConfirmAndTrim();
    if (action == kOpenAssetPageActionID) return LinkActions::OpenAssetPage(TargetedLinkResources(context));
    if (action == kUpdateTargetedLinksActionID) return UpdateTargetedLinks(context);
    if (action == kUpdateAllLinksActionID) return UpdateAllLinks(context);
    if (action == kHTTPLoggingActionID) return LoggingActions::Toggle(LoggingActions::Switch::kHTTPLogging);
    if (action == kAuthRefreshLoggingActionID) return LoggingActions::Toggle(LoggingActions::Switch::kAuthRefreshLogging);
    if (action == kDeleteLogFilesActionID) return LoggingActions::DeleteLogFiles();
  }
};

CREATE_PMINTERFACE(VarnelConnectorUIActionComponent, kVarnelConnectorUIActionComponentImpl);
