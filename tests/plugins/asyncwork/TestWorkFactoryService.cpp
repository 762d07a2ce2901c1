// Announces each test factory under the processor-factory service.
#include "CServiceProvider.h"
#include "HostIDs.h"
#include "PlugIn.h"
#include "TestAsyncWorkIDs.h"

// Holds no state and does not know which factory sits beside it, so the same implementation can
// serve each of the factory bosses.
class TestWorkFactoryService : public CServiceProvider {
 public:
  explicit TestWorkFactoryService(IPMUnknown* boss) : CServiceProvider(boss) {}
  ServiceID GetServiceID() override { return kAsyncWorkProcessorFactoryService; }
};

CREATE_PMINTERFACE(TestWorkFactoryService, kTestWorkFactoryServiceImpl);
