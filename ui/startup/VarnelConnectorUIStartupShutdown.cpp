// The UI plug-in's start-up service: once per installation it makes the
// Links panel show the Korvex column, and at every start it asks the Korvex
// panel to push its tokens. Its shutdown does nothing.
#include "CPMUnknown.h"
#include "IKorvexFacade.h"
#include "ILinksPanelPrefs.h"
#include "ISession.h"
#include "IStartupShutdownService.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "Preferences.h"
#include "UtilsBoss.h"
#include "VarnelConnectorUIID.h"
#include "startup/IVCMInited.h"
#include "startup/KorvexColumnSetup.h"

// Main thread only.
class VarnelConnectorUIStartupShutdown : public CPMUnknown<IStartupShutdownService> {
 public:
  explicit VarnelConnectorUIStartupShutdown(IPMUnknown* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

  void Startup() override {
    try {
      SetUpColumnOnce();
      RequestTokens();
    } catch (...) {
      // The host is not told by an exception; the next start tries again
      // whatever was not marked done.
    }
  }

  void Shutdown() override {}

 private:
  // Inited is set after the first start-up whether or not the column could
  // be added, so a column the user hides later stays hidden.
  static void SetUpColumnOnce() {
    ISession* session = GetExecutionContextSession();
    if (session == nullptr) return;
    InterfacePtr<IVCMInited> inited(session, UseDefaultIID());
    if (!inited || inited->IsInited()) return;
    {
      InterfacePtr<ILinksPanelPrefs> prefs(QuerySessionPreferences<ILinksPanelPrefs>());
      if (prefs) AddKorvexColumn(*prefs);
    }
    inited->SetInited();
  }

  // Without the model plug-in there is no facade and no request.
  static void RequestTokens() {
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    if (facade) facade->RequestTokensFromPanel();
  }
};

CREATE_PMINTERFACE(VarnelConnectorUIStartupShutdown, kVarnelConnectorUIStartupShutdownImpl);
