// Announces the model plug-in's start-up/shutdown service.
#include "CServiceProvider.h"
#include "HostIDs.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Only names the service for the host; the work itself is done by VarnelConnectorStartupShutdown,
// which has its own implementation ID.
class VarnelConnectorStartupShutdownProvider : public CServiceProvider {
 public:
  explicit VarnelConnectorStartupShutdownProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
  ServiceID GetServiceID() override { return kStartupShutdownService; }
};

CREATE_PMINTERFACE(VarnelConnectorStartupShutdownProvider, kVarnelConnectorStartupShutdownProviderImpl);
