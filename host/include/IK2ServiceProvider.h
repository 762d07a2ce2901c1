// Announces which service a boss provides.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class VCHOST_API IK2ServiceProvider : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IK2SERVICEPROVIDER;

  // How many objects of the provider's boss its users need.
  enum InstantiationPolicy : int32 {
    kInstancePerUse = 1,      // a new boss for every use
    kInstancePerSession = 2,  // one boss serves the whole session (the work manager keeps its factory)
  };

  virtual ServiceID GetServiceID() = 0;
  // One of InstantiationPolicy.
  virtual int32 GetInstantiationPolicy() = 0;
};
