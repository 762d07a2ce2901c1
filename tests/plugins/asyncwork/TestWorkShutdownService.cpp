// A start-up/shutdown service that appends "shutdown" to the file named by
// VC_TEST_WORK_LOG when the host shuts it down, so that a test sees whether
// its jobs ended before the services stopped.
#include <cstdio>
#include <cstdlib>

#include "CPMUnknown.h"
#include "CServiceProvider.h"
#include "IStartupShutdownService.h"
#include "PlugIn.h"
#include "TestAsyncWorkIDs.h"

class TestWorkShutdownProvider : public CServiceProvider {
 public:
  explicit TestWorkShutdownProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
  ServiceID GetServiceID() override { return kStartupShutdownService; }
};

class TestWorkShutdownService : public CPMUnknown<IStartupShutdownService> {
 public:
  explicit TestWorkShutdownService(IPMUnknown* boss) : CPMUnknown<IStartupShutdownService>(boss) {}
  void Startup() override {}
  void Shutdown() override {
    const char* path = std::getenv("VC_TEST_WORK_LOG");
    if (path == nullptr) return;
    if (FILE* file = std::fopen(path, "a")) {
      std::fputs("shutdown\n", file);
      std::fclose(file);
    }
  }
};

CREATE_PMINTERFACE(TestWorkShutdownProvider, kTestWorkShutdownProviderImpl);
CREATE_PMINTERFACE(TestWorkShutdownService, kTestWorkShutdownServiceImpl);
