// The plug-in object of the test link-resource provider.
#include "PlugIn.h"
#include "TestLinkFactoryIDs.h"

extern const char kPlugInResources[];
// The length goes into the string_view together with the array; the view copies nothing and relies
// on the array staying in place.
extern const std::size_t kPlugInResourcesSize;

namespace {

class TestLinkFactoryPlugIn : public PlugIn {
 public:
  TestLinkFactoryPlugIn()
      : PlugIn("TestLinkFactoryPlugIn", kTestLinkFactoryPrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
};

TestLinkFactoryPlugIn gPlugIn;

}  // namespace

// Gives the same object at each call; it is static and not the caller's to delete.
VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
