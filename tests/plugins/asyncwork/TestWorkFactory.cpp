// The test processor factories: one template, one instance per kind the
// work manager must run or refuse. Their processors run the test packet's
// work.
#include "CPMUnknown.h"
#include "IAsyncWorkProcessorFactory.h"
#include "PlugIn.h"
#include "TestAsyncWorkIDs.h"
#include "TestWorkPacket.h"

namespace {

// Every packet posted to these factories is a TestWorkPacket.
class TestWorkProcessor : public AsyncWorkProcessor {
 public:
  void ProcessPacket(AsyncWorkPacket& packet) override { static_cast<TestWorkPacket&>(packet).Run(); }
};

struct Concurrent {
  static constexpr bool kConcurrent = true;
  static constexpr int32 kThreads = IAsyncWorkProcessorFactory::kWorkerThreads;
  static constexpr bool kMakesProcessors = true;
};
struct Serial {
  static constexpr bool kConcurrent = false;
  static constexpr int32 kThreads = IAsyncWorkProcessorFactory::kWorkerThreads;
  static constexpr bool kMakesProcessors = true;
};
struct MainThread {
  static constexpr bool kConcurrent = true;
  static constexpr int32 kThreads = IAsyncWorkProcessorFactory::kMainThread;
  static constexpr bool kMakesProcessors = true;
};
struct NoProcessor {
  static constexpr bool kConcurrent = true;
  static constexpr int32 kThreads = IAsyncWorkProcessorFactory::kWorkerThreads;
  static constexpr bool kMakesProcessors = false;
};

}  // namespace

template <class Kind>
class TestWorkFactory : public CPMUnknown<IAsyncWorkProcessorFactory> {
 public:
  explicit TestWorkFactory(IPMUnknown* boss) : CPMUnknown<IAsyncWorkProcessorFactory>(boss) {}
  bool16 CanProcessConcurrently() const override { return Kind::kConcurrent ? kTrue : kFalse; }
  int32 GetProcessingThreads() const override { return Kind::kThreads; }
  int32 GetProcessorCount(int32 processorCount) const override {
    return processorCount < 2 ? 1 : processorCount - 1;
  }
  AsyncWorkProcessor* CreateProcessor() const override {
    return Kind::kMakesProcessors ? new TestWorkProcessor() : nullptr;
  }
};

using TestConcurrentFactory = TestWorkFactory<Concurrent>;
using TestSerialFactory = TestWorkFactory<Serial>;
using TestMainThreadFactory = TestWorkFactory<MainThread>;
using TestNoProcessorFactory = TestWorkFactory<NoProcessor>;

CREATE_PMINTERFACE(TestConcurrentFactory, kTestConcurrentFactoryImpl);
CREATE_PMINTERFACE(TestSerialFactory, kTestSerialFactoryImpl);
CREATE_PMINTERFACE(TestMainThreadFactory, kTestMainThreadFactoryImpl);
CREATE_PMINTERFACE(TestNoProcessorFactory, kTestNoProcessorFactoryImpl);
