// The plug-in object of the fake Korvex facade.
#include "PlugIn.h"

// A const at namespace scope is local to its source file by default; extern makes this name refer
// to the array defined elsewhere.
extern const char kPlugInResources[];
extern const std::size_t kPlugInResourcesSize;

namespace {

constexpr uint32 kFakeKorvexFacadePrefix = 0x7E1000;

class FakeKorvexFacadePlugIn : public PlugIn {
 public:
  FakeKorvexFacadePlugIn()
      : PlugIn("FakeKorvexFacadePlugIn", kFakeKorvexFacadePrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
};

// Constructed when the plug-in is loaded and kept until it is unloaded, so the pointer from
// GetPlugIn stays valid in between.
FakeKorvexFacadePlugIn gPlugIn;

}  // namespace

VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
