// Announces which service a boss provides.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class VCHOST_API IK2ServiceProvider : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IK2SERVICEPROVIDER;
  virtual ServiceID GetServiceID() = 0;
};
