// Announces the HTTP link-resource factory under the host's link-resource service.
#include "CLinkResourceService.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Stateless; everything but the service ID is the base class's.
class HTTPLinkResourceService : public CLinkResourceService {
 public:
  explicit HTTPLinkResourceService(IPMUnknown* boss) : CLinkResourceService(boss) {}
  ServiceID GetServiceID() override { return kLinkResourceService; }
};

CREATE_PMINTERFACE(HTTPLinkResourceService, kHTTPLinkResourceServiceImpl);
