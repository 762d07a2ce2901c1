// The model plug-in's start-up/shutdown service: reads the connector
// properties, settles what worker threads will read of the session (the
// facade's stored values, the proxy of each scheme), then prepares the asset
// cache; at quit stores the tokens of a renewal whose result was never
// applied and trims the cache.
#include "AFile.h"
#include "CPMUnknown.h"
#include "IHTTPLinkResourceCache.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IStartupShutdownService.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "config/PropertiesFile.h"
#include "korvex/KorvexFacade.h"
#include "transfer/HTTPTransfer.h"
#include "links/HandlerTemporaryFiles.h"

// Main thread only.
class VarnelConnectorStartupShutdown : public CPMUnknown<IStartupShutdownService> {
 public:
  explicit VarnelConnectorStartupShutdown(IPMUnknown* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

  void Startup() override {
    try {
      StartUp();
    } catch (...) {
      // Whatever was read or prepared stays; the host is not told by an exception.
    }
  }

  void Shutdown() override {
    // The documents are closed and their checks ended: a renewal whose
    // result was never applied (its document closed first) is stored now,
    // before the host writes the session data, so the next session does not
    // start with a refresh token the service has spent.
    TakeRenewedTokensIntoFacade();
    try {
      InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
      if (cache) cache->TrimIfOverLimit();
    } catch (...) {
      // The cache is measured and trimmed again at the next start.
    }
  }

 private:
  void StartUp() {
    ISession* session = GetExecutionContextSession();
    {
      InterfacePtr<IVCProperties> properties(session, UseDefaultIID());
      IDFile folder;
      if (properties && FindPropertiesFolder(folder)) ReadPropertiesFile(*properties, folder);
    }
    SettleWorkerValues();
    // After the properties, so that the cache sees its configured folder and limit.
    InterfacePtr<IHTTPLinkResourceCache> cache(session, UseDefaultIID());
    if (cache) cache->Initialize();
    // Content fetched without a cache goes to temporary files, which a
    // killed session leaves behind, as it leaves partial downloads in the cache.
    HandlerTemporaryFiles::RemoveAbandoned();
  }

  // Worker threads never read session objects, so what they need is settled
  // here, on the main thread, before any of them exists: the facade loads
  // its stored values when it is built (this query makes the host build it
  // now, whatever its own timing), and each scheme's proxy is resolved once
  // from the properties just read.
  static void SettleWorkerValues() {
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    ResolveProxy(false);
    ResolveProxy(true);
  }
};

CREATE_PMINTERFACE(VarnelConnectorStartupShutdown, kVarnelConnectorStartupShutdownImpl);
