// Base of service provider implementations: a subclass names its service.
#pragma once

#include "CPMUnknown.h"
#include "IK2ServiceProvider.h"

class VCHOST_API CServiceProvider : public CPMUnknown<IK2ServiceProvider> {
 public:
  explicit CServiceProvider(IPMUnknown* boss) : CPMUnknown<IK2ServiceProvider>(boss) {}
  int32 GetInstantiationPolicy() override { return kInstancePerUse; }
};
