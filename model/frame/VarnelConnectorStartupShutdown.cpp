// The model plug-in's start-up/shutdown service: reads the connector
// properties, then prepares the asset cache; trims the cache at quit.
#include "AFile.h"
#include "CPMUnknown.h"
#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "IStartupShutdownService.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"
#include "config/PropertiesFile.h"

// Main thread only.
class VarnelConnectorStartupShutdown : public CPMUnknown<IStartupShutdownService> {
 public:
  explicit VarnelConnectorStartupShutdown(IPMUnknown* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

  void Startup() override {
    ISession* session = GetExecutionContextSession();
    {
      InterfacePtr<IVCProperties> properties(session, UseDefaultIID());
      IDFile folder;
      if (properties && FindPropertiesFolder(folder)) {
        propertiesFolder_ = folder;
        ReadPropertiesFile(*properties, folder);
      }
    }
    // After the properties, so that the cache sees its configured folder and limit.
    InterfacePtr<IHTTPLinkResourceCache> cache(session, UseDefaultIID());
    if (cache) cache->Initialize();
  }

  void Shutdown() override {
    InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
    if (cache) cache->TrimIfOverLimit();
  }

 private:
  IDFile propertiesFolder_;  // used only during start-up
};

CREATE_PMINTERFACE(VarnelConnectorStartupShutdown, kVarnelConnectorStartupShutdownImpl);
