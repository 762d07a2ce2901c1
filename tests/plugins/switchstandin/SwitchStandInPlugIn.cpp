// The plug-in object of the switch-command stand-ins.
#include "ISwitchRecord.h"
#include "PlugIn.h"

extern const char kPlugInResources[];
extern const std::size_t kPlugInResourcesSize;

namespace {

class SwitchStandInPlugIn : public PlugIn {
 public:
  SwitchStandInPlugIn()
      : PlugIn("SwitchStandInPlugIn", kSwitchStandInPrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
};

SwitchStandInPlugIn gPlugIn;

}  // namespace

// The object has static storage in this module, so the caller must not delete it or use its
// address after the library is unloaded.
VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
