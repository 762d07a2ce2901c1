// Announces the fake factory under the link-resource service.
#include "CLinkResourceService.h"
#include "FakeLinkProviderIDs.h"
#include "PlugIn.h"

namespace {

class FakeLinkService : public CLinkResourceService {
 public:
  explicit FakeLinkService(IPMUnknown* boss) : CLinkResourceService(boss) {}
};

CREATE_PMINTERFACE(FakeLinkService, kFakeLinkServiceImpl);

}  // namespace
