// Base of link-resource service providers: a boss that provides the host's
// link-resource service (35890) also carries the ILinkResourceFactory the
// host asks for the handlers and state updaters of the factory's schemes.
#pragma once

#include "CServiceProvider.h"
#include "HostIDs.h"

class VCHOST_API CLinkResourceService : public CServiceProvider {
 public:
  explicit CLinkResourceService(IPMUnknown* boss) : CServiceProvider(boss) {}
  ServiceID GetServiceID() override { return kLinkResourceService; }
};
