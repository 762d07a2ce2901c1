// One boolean carried by a boss, for example as a command's data.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class VCHOST_API IBoolData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IBOOLDATA;
  virtual void Set(bool16 value) = 0;
  virtual bool16 Get() const = 0;
};
