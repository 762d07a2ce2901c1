// Panel events dispatched from worker threads reach the panel's listener on
// the main thread, each once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "HostFixture.h"
#include "IDThreading.h"
#include "IPanelEventService.h"
#include "ISession.h"
#include "InterfacePtr.h"

namespace {

// Eight threads each dispatch 25 events through the session's panel event service, then the main
// thread runs the session until idle. Successful dispatches, listener calls and recorded events
// must each come to 200. The listener and the record are static state of the panel, so they
// outlive a test and are cleared around it.
class PanelEventsConcurrencyTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
  void TearDown() override {
    // The listener refers to locals of the test body, which are gone by now, so it is dropped
    // before the host is torn down.
    vchost::KorvexPanel::SetListener(nullptr);
    vchost::KorvexPanel::ClearEvents();
    HostTest::TearDown();
  }
};

TEST_F(PanelEventsConcurrencyTest, WorkerThreadsDispatchAndTheMainThreadAnswers) {
  vchost::KorvexPanel::ClearEvents();
  StartSession();
  int answered = 0;
  bool allOnMainThread = true;
  vchost::KorvexPanel::SetListener([&](const PanelEvent&) {
    ++answered;
    allOnMainThread = allOnMainThread && IDThreading::IsMainThread();
  });
  constexpr int kThreads = 8;
  constexpr int kEventsEach = 25;
  std::atomic<int> delivered{0};
  std::vector<std::thread> workers;
  for (int thread = 0; thread < kThreads; ++thread) {
    workers.emplace_back([&delivered] {
      for (int event = 0; event < kEventsEach; ++event) {
        InterfacePtr<IPanelEventService> service(GetExecutionContextSession(), UseDefaultIID());
        PanelEvent panelEvent;
        panelEvent.type = "idKorvexSetTokens";
        panelEvent.applicationID = "IDSN";
        if (service && service->DispatchEvent(panelEvent) == kSuccess) ++delivered;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  // The workers are joined first: an event dispatched after this run would not be answered before
  // the counts are compared.
  session().RunUntilIdle();
  EXPECT_EQ(delivered.load(), kThreads * kEventsEach);
  EXPECT_EQ(answered, kThreads * kEventsEach);
  EXPECT_TRUE(allOnMainThread);
  EXPECT_EQ(vchost::KorvexPanel::Events().size(), static_cast<std::size_t>(kThreads * kEventsEach));
}

}  // namespace
