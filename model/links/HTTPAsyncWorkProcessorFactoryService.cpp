// Announces the link state processor factory to the host's work manager.
#include "CServiceProvider.h"
#include "HostIDs.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Stateless. One factory serves the session: it keeps nothing per use.
class HTTPAsyncWorkProcessorFactoryService : public CServiceProvider {
 public:
  explicit HTTPAsyncWorkProcessorFactoryService(IPMUnknown* boss) : CServiceProvider(boss) {}
  ServiceID GetServiceID() override { return kAsyncWorkProcessorFactoryService; }
  int32 GetInstantiationPolicy() override { return kInstancePerSession; }
};

CREATE_PMINTERFACE(HTTPAsyncWorkProcessorFactoryService, kHTTPAsyncWorkProcessorFactoryServiceImpl);
