// One object reference carried by a boss, for example the object a command
// acts on.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class VCHOST_API IPMUnknownData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPMUNKNOWNDATA;

  // Holds its own counted reference to `object` (null clears it) and
  // releases the one it held before.
  virtual void SetPMUnknown(IPMUnknown* object) = 0;
  // The object held, not counted: valid while this data holds it.
  virtual IPMUnknown* GetPMUnknown() const = 0;
};
