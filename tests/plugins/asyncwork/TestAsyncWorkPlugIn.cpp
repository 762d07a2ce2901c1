// The plug-in object of the asynchronous-work test plug-in.
#include "PlugIn.h"
#include "TestAsyncWorkIDs.h"

extern const char kPlugInResources[];
// Passed along with the array because the resources are viewed by length, so a zero byte inside
// them does not end them.
extern const std::size_t kPlugInResourcesSize;

namespace {

class TestAsyncWorkPlugIn : public PlugIn {
 public:
  TestAsyncWorkPlugIn()
      : PlugIn("TestAsyncWorkPlugIn", kTestWorkPrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
};

TestAsyncWorkPlugIn gPlugIn;

}  // namespace

// Hands out the address of a static object, which the caller must not delete.
VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
