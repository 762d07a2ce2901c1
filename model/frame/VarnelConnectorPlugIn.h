// The model plug-in's entry object.
#pragma once

#include "PlugIn.h"

// One static instance; GetPlugIn returns it. Loading sets up libcurl's global
// state for the whole process, unloading tears it down. Main thread only.
class VarnelConnectorPlugIn : public PlugIn {
 public:
  VarnelConnectorPlugIn();
  bool16 Load() override;
  bool16 Unload() override;
};
