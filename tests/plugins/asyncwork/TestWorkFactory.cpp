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

// What a factory answers: concurrency, its threads, whether it makes processors.
template <bool Concurrent, int32 Threads, bool MakesProcessors>
struct Answers {
  static constexpr bool kConcurrent = Concurrent;
  static constexpr int32 kThreads = Threads;
  static constexpr bool kMakesProcessors = MakesProcessors;
};
using Concurrent = Answers<true, IAsyncWorkProcessorFactory::kWorkerThreads, true>;
using Serial = Answers<false, IAsyncWorkProcessorFactory::kWorkerThreads, true>;
using MainThread = Answers<true, IAsyncWorkProcessorFactory::kMainThread, true>;
using NoProcessor = Answers<true, IAsyncWorkProcessorFactory::kWorkerThreads, false>;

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
