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
    try {
      StartUp();
    } catch (...) {
      // Whatever was read or prepared stays; the host is not told by an exception.
    }
  }

  void Shutdown() override {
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
      if (properties && FindPropertiesFolder(folder)) {
        propertiesFolder_ = folder;
        ReadPropertiesFile(*properties, folder);
      }
    }
    // After the properties, so that the cache sees its configured folder and limit.
    InterfacePtr<IHTTPLinkResourceCache> cache(session, UseDefaultIID());
    if (cache) cache->Initialize();
  }

  IDFile propertiesFolder_;  // used only during start-up
};

CREATE_PMINTERFACE(VarnelConnectorStartupShutdown, kVarnelConnectorStartupShutdownImpl);
