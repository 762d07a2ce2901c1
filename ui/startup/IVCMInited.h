// Whether the UI plug-in's once-per-installation set-up has been done.
#pragma once

#include "IPMUnknown.h"
#include "VarnelConnectorUIID.h"

// On the session; persistent with the session data. Main thread only.
class IVCMInited : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IVCMINITED;

  // True once SetInited has been called in this or an earlier session.
  virtual bool16 IsInited() const = 0;
  // Marks the set-up as done; changes the session data only the first time.
  virtual void SetInited() = 0;
};
