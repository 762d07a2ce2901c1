// The model plug-in's processor factory for link state checks, loaded by the
// real loader: found by its service on its boss, its answers, and a state
// packet posted to it travels to its completion on the main thread.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "IAsyncWorkManager.h"
#include "IAsyncWorkProcessorFactory.h"
#include "IDThreading.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "ServiceProviders.h"
#include "VarnelConnectorID.h"
#include "links/HTTPLinkResourceStatePacket.h"

namespace {

// Gives each test a host with a running session, which the service lookup and the posted job below
// both work in.
class StateProcessorFactoryTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
  }
};

// Follows the path a caller takes: find the provider by service and boss, get the factory
// interface from it, then ask the factory for a processor.
TEST_F(StateProcessorFactoryTest, TheFactoryIsFoundByItsServiceOnItsBossAndAnswersAsSpecified) {
  InterfacePtr<IK2ServiceProvider> provider(
      ServiceProviders::QueryServiceProvider(kAsyncWorkProcessorFactoryService, kHTTPAsyncWorkProcessorFactoryBoss));
  ASSERT_TRUE(provider);
  EXPECT_EQ(provider->GetServiceID(), kAsyncWorkProcessorFactoryService);
  EXPECT_EQ(provider->GetInstantiationPolicy(), IK2ServiceProvider::kInstancePerSession);
  // An empty pointer is the expected result here: the boss must not answer for a service it was
  // not registered for.
  EXPECT_FALSE(InterfacePtr<IK2ServiceProvider>(
      ServiceProviders::QueryServiceProvider(kStartupShutdownService, kHTTPAsyncWorkProcessorFactoryBoss)))
      << "the boss provides no other service";

  InterfacePtr<IAsyncWorkProcessorFactory> factory(provider.get(), UseDefaultIID());
  ASSERT_TRUE(factory);
  EXPECT_TRUE(factory->CanProcessConcurrently());
  EXPECT_EQ(factory->GetProcessingThreads(), IAsyncWorkProcessorFactory::kWorkerThreads);
  struct Case {
    int32 processors;
    int32 workers;
  };
  // One processor is left free and at least one worker remains: 16 gives 15, 2 gives 1, and 0 and
  // 1 are raised to 1 instead of giving -1 or 0.
  for (const Case& testCase : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{16, 15}}) {
    EXPECT_EQ(factory->GetProcessorCount(testCase.processors), testCase.workers) << testCase.processors;
  }
  // The caller owns the processor that the factory creates, so it goes straight into a unique
  // pointer.
  std::unique_ptr<AsyncWorkProcessor> processor(factory->CreateProcessor());
  EXPECT_TRUE(processor);
}

// The result variables start with values that fail the expectations, so a completion that never
// runs is noticed as well as one on the wrong thread.
TEST_F(StateProcessorFactoryTest, AStatePacketPostedToTheFactoryCompletesOnTheMainThread) {
  InterfacePtr<IAsyncWorkManager> manager(GetExecutionContextSession(), UseDefaultIID());
  ASSERT_TRUE(manager);
  IDataBase* document = session().NewDocument().GetDataBase();
  auto* packet = new HTTPLinkResourceStatePacket();
  packet->database = document;
  packet->resourceUID = 42;
  bool completedOnMainThread = false;
  UID completedUID = kInvalidUID;
  // The completion writes to local variables captured by reference, so it has to run before this
  // test returns. The cast in it relies on this job carrying the packet type created above.
  AsyncWorkJobRef job = manager->PostJob(
      packet, kHTTPAsyncWorkProcessorFactoryBoss, AsyncWorkPacketJobSpec("kCheckHTTPLinks", document, 35840, 42),
      IAsyncWorkManager::kCompleteOnMainThread, [&](AsyncWorkPacket& done, const AsyncWorkJob&) {
        completedOnMainThread = IDThreading::IsMainThread();
        completedUID = static_cast<HTTPLinkResourceStatePacket&>(done).resourceUID;
      });
  ASSERT_TRUE(job);
  // Lets the job finish and its completion run. The variables may be read only after this call.
  session().RunUntilIdle();
  EXPECT_TRUE(completedOnMainThread);
  EXPECT_EQ(completedUID, 42u);
  EXPECT_FALSE(job->ProcessingFailed());
}

}  // namespace
