// Makes the processors of link state checks for the host's work manager.
#include "CPMUnknown.h"
#include "IAsyncWorkProcessorFactory.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"
#include "links/HTTPLinkResourceStateProcessor.h"

// Stateless. Checks run concurrently on worker threads, one processor each;
// one processor of the machine is left to the main thread.
class HTTPLinkResourceStateProcessorFactory : public CPMUnknown<IAsyncWorkProcessorFactory> {
 public:
  explicit HTTPLinkResourceStateProcessorFactory(IPMUnknown* boss) : CPMUnknown<IAsyncWorkProcessorFactory>(boss) {}

  bool16 CanProcessConcurrently() const override { return kTrue; }
  int32 GetProcessingThreads() const override { return kWorkerThreads; }
  int32 GetProcessorCount(int32 processorCount) const override {
    return processorCount < 2 ? 1 : processorCount - 1;
  }
  AsyncWorkProcessor* CreateProcessor() const override { return new HTTPLinkResourceStateProcessor(); }
};

CREATE_PMINTERFACE(HTTPLinkResourceStateProcessorFactory, kHTTPLinkResourceStateProcessorFactoryImpl);
