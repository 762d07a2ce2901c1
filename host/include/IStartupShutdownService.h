// A service the host starts after loading the plug-ins and shuts down at quit.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// Services start in plug-in load order and shut down in reverse order, on the
// main thread.
class VCHOST_API IStartupShutdownService : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISTARTUPSHUTDOWN;
  virtual void Startup() = 0;
  virtual void Shutdown() = 0;
};
