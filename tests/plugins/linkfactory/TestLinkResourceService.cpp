// Announces the test factory as a link-resource service provider.
#include "CLinkResourceService.h"
#include "PlugIn.h"
#include "TestLinkFactoryIDs.h"

namespace {

class TestLinkResourceService : public CLinkResourceService {
 public:
  explicit TestLinkResourceService(IPMUnknown* boss) : CLinkResourceService(boss) {}
};

CREATE_PMINTERFACE(TestLinkResourceService, kTestLinkServiceImpl);

}  // namespace
