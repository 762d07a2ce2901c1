// A utility interface of the model plug-in that offers nothing beyond
// IPMUnknown; its presence on the utilities boss shows the plug-in is loaded.
#pragma once

#include "IPMUnknown.h"
#include "VarnelConnectorID.h"

// Stateless; any thread.
class IVarnelConnectorUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IVARNELCONNECTORUTILS;
};
