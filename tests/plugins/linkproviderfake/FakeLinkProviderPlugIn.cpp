// A link-resource provider for the scheme "vctest", for tests of the host's
// link manager and link utilities. Its state updater writes what it was
// asked into the resource: a synchronous check sets the stamp to "checked
// now, flag N", a queued check adds 1 to the size.
#include "PlugIn.h"
#include "FakeLinkProviderIDs.h"

extern const char kPlugInResources[];
extern const std::size_t kPlugInResourcesSize;

namespace {

class FakeLinkProviderPlugIn : public PlugIn {
 public:
  FakeLinkProviderPlugIn()
      : PlugIn("FakeLinkProviderPlugIn", kFakeLinkProviderPrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
};

FakeLinkProviderPlugIn gPlugIn;

}  // namespace

VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
