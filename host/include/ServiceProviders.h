// The host's service registry as plug-ins reach it: the boss of a given
// class that provides a given service.
#pragma once

#include "IK2ServiceProvider.h"

// Main thread only; outside a session there are no providers.
class VCHOST_API ServiceProviders {
 public:
  // A new boss of `providerClass` when that class provides `service`, as its
  // counted IK2ServiceProvider; null when the class does not provide the
  // service (or is unknown). The caller queries the boss for the interface
  // the service stands for.
  static IK2ServiceProvider* QueryServiceProvider(ServiceID service, ClassID providerClass);
};
