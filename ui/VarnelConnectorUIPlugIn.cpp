// The UI plug-in's entry object. It adds nothing to the host's plug-in base:
// loading succeeds and the base registers the implementations of this module.
#include "PlugIn.h"
#include "VarnelConnectorUIID.h"

extern const char kPlugInResources[];
extern const std::size_t kPlugInResourcesSize;

namespace {

class VarnelConnectorPlugIn : public PlugIn {
 public:
  VarnelConnectorPlugIn()
      : PlugIn(kVarnelConnectorUIPluginName, kVarnelConnectorUIPrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
};

VarnelConnectorPlugIn gPlugIn;

}  // namespace

VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
