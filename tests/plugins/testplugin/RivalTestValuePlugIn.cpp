// The plug-in object of the rival test plug-in: it adds ITestValue to the
// session workspace, which the test plug-in gives one too.
#include "PlugIn.h"
#include "RivalTestValueIDs.h"

extern const char kPlugInResources[];
extern const std::size_t kPlugInResourcesSize;

namespace {

class RivalTestValuePlugIn : public PlugIn {
 public:
  RivalTestValuePlugIn()
      : PlugIn("RivalTestValuePlugIn", kRivalPrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
};

RivalTestValuePlugIn gPlugIn;

}  // namespace

VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
