// The host's asynchronous work manager, through the session's interface,
// with the processor factories of the asynchronous-work test plug-in: post,
// find, cancel, wait; the pool size the factory asks for; completions on the
// main thread; a throwing processor contained; documents and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <chrono>
#include <memory>
#include <thread>

#include "HostFixture.h"
#include "IAsyncWorkManager.h"
#include "IDThreading.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "TestAsyncWorkIDs.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"
#include "TestWorkPacket.h"
#include "WorkGate.h"

namespace {

using namespace std::chrono_literals;

// What a test watches of one job: where it ran and whether its packet went.
struct JobRecord {
  // Starts as true, the value the tests reject, so a job that was never processed cannot pass as
  // one that ran on a worker; completedOnMainThread starts as false for the same reason. The
  // fields are atomic because workers write them while the test reads.
  std::atomic<bool> processedOnMainThread{true};
  std::atomic<int> processed{0};
  std::atomic<int> completed{0};
  std::atomic<bool> completedOnMainThread{false};
  std::atomic<bool> packetDestroyed{false};
  std::atomic<bool> sawCancelRequest{false};  // the packet's cancel request, once the work was done
};

// The test factory's answer (the product's rule) for the processors the
// manager tells it of: the machine's, at most 64.
int ExpectedWorkers() {
  // hardware_concurrency may return 0 when the number is unknown, which the clamp turns into 1. A
  // machine with 8 processors gives 7 workers, one with 128 is cut to 64 and gives 63, and one
  // with a single processor still gets 1.
  const int processors = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
  return processors < 2 ? 1 : processors - 1;
}

class WorkManagerTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("asyncwork"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    // Asked of the session, so it has to follow StartSession.
    manager_ = InterfacePtr<IAsyncWorkManager>(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(manager_);
  }
  void TearDown() override {
    // The fixture's reference goes before the base class tears down the host that the manager
    // belongs to.
    manager_.reset();
    HostTest::TearDown();
  }

  // Posts work that records itself in `record`, then runs `work` (which may
  // wait at a gate or throw).
  AsyncWorkJobRef Post(const AsyncWorkPacketJobSpec& spec, JobRecord& record, std::function<void()> work = {},
                       ClassID factory = kTestConcurrentFactoryBoss) {
    // The packet passes to the manager, which destroys it even when it refuses the job, so no test
    // deletes one. The record is captured by reference and must outlive the job, while the work is
    // copied because it runs after this method has returned.
    auto* packet = new TestWorkPacket(
        [&record, work](TestWorkPacket& self) {
          record.processedOnMainThread = IDThreading::IsMainThread();
          ++record.processed;
          if (work) work();
          // Read after the work, so a cancellation that came while the job was held at a gate is
          // seen. Work that throws skips this line and leaves the flag false.
          record.sawCancelRequest = self.IsCancelRequested();
        },
        [&record] { record.packetDestroyed = true; });
    return manager_->PostJob(packet, factory, spec, IAsyncWorkManager::kCompleteOnMainThread,
                             [&record](AsyncWorkPacket&, const AsyncWorkJob&) {
                               record.completedOnMainThread = IDThreading::IsMainThread();
                               ++record.completed;
                             });
  }

  // Name and domain are fixed, so jobs made with this differ by database and number alone.
  static AsyncWorkPacketJobSpec Spec(IDataBase* database, int64 uid) {
    return AsyncWorkPacketJobSpec("kTestJob", database, 35840, uid);
  }

  InterfacePtr<IAsyncWorkManager> manager_;
};

TEST_F(WorkManagerTest, ProcessesOnAWorkerAndCompletesOnTheMainThreadThroughTheLoop) {
  JobRecord record;
  AsyncWorkJobRef job = Post(Spec(nullptr, 1), record);
  ASSERT_TRUE(job);
  // The completion waits for the main loop, however soon the worker is done.
  manager_->WaitForJobs({job}, kFalse);
  EXPECT_EQ(record.completed, 0);
  // Processed but not completed: waiting with kFalse ends when the worker is done and leaves the
  // completion to the loop below.
  EXPECT_EQ(job->GetState(), AsyncWorkJob::kProcessed);
  session().RunUntilIdle();
  EXPECT_EQ(record.processed, 1);
  EXPECT_FALSE(record.processedOnMainThread);
  EXPECT_EQ(record.completed, 1);
  EXPECT_TRUE(record.completedOnMainThread);
  EXPECT_TRUE(record.packetDestroyed);
  EXPECT_EQ(job->GetState(), AsyncWorkJob::kCompleted);
}

TEST_F(WorkManagerTest, TheMainLoopRunsUntilNoJobIsLeft) {
  WorkGate gate;
  JobRecord record;
  ASSERT_TRUE(Post(Spec(nullptr, 1), record, [&] { gate.Pass(); }));
  std::thread opener([&] {
    // The gate opens 50 ms after the job has started, which gives the main thread time to enter
    // its loop while the job is still held. A loop that returned as soon as its queue looked empty
    // would leave the completion count at 0.
    gate.AwaitArrivals(1);
    std::this_thread::sleep_for(50ms);
    gate.Open();
  });
  session().RunUntilIdle();
  // Joined before the gate and the record go out of scope, since the thread uses the gate.
  opener.join();
  EXPECT_EQ(record.completed, 1) << "the loop returned while a job was still running";
}

TEST_F(WorkManagerTest, ASliceOfTheMainLoopReturnsAtItsDeadlineWithAJobStillRunning) {
  WorkGate gate;
  JobRecord record;
  ASSERT_TRUE(Post(Spec(nullptr, 1), record, [&] { gate.Pass(); }));
  // Without this the slice could start before a worker has taken the job, and the test would not
  // be about a running one.
  ASSERT_TRUE(gate.AwaitArrivals(1));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(session().RunUntilIdleOrDeadline(start + 100ms)) << "a job was still in flight";
  EXPECT_GE(std::chrono::steady_clock::now(), start + 100ms) << "returned before its deadline";
  EXPECT_EQ(record.completed, 0);
  gate.Open();
  // The 30 seconds are a bound for a failing run; the call returns as soon as the completion has
  // run.
  EXPECT_TRUE(session().RunUntilIdleOrDeadline(std::chrono::steady_clock::now() + 30s));
  EXPECT_EQ(record.completed, 1) << "idle only once the completion ran";
  EXPECT_TRUE(session().RunUntilIdleOrDeadline(std::chrono::steady_clock::now() - 1s))
      << "with nothing pending a past deadline still answers idle";
}

TEST_F(WorkManagerTest, AJobPostedByACompletionIsWaitedForToo) {
  JobRecord first, second;
  auto* packet = new TestWorkPacket({}, {});
  ASSERT_TRUE(manager_->PostJob(packet, kTestConcurrentFactoryBoss, Spec(nullptr, 1),
                                IAsyncWorkManager::kCompleteOnMainThread,
                                [&](AsyncWorkPacket&, const AsyncWorkJob&) {
                                  ++first.completed;
                                  // Posted from inside the first completion, when no other job is
                                  // left. The sleep keeps it running after that completion
                                  // returns, so a loop that counted its jobs just once would leave
                                  // too early.
                                  Post(Spec(nullptr, 2), second, [] { std::this_thread::sleep_for(50ms); });
                                }));
  session().RunUntilIdle();
  EXPECT_EQ(first.completed, 1);
  EXPECT_EQ(second.completed, 1) << "the loop returned with the second job still running";
}

TEST_F(WorkManagerTest, RunsAsManyProcessorsAtOnceAsTheFactoryAsksFor) {
  struct Case {
    ClassID factory;
    int workers;
  };
  for (const Case& testCase : {Case{kTestConcurrentFactoryBoss, ExpectedWorkers()}, Case{kTestSerialFactoryBoss, 1}}) {
    SCOPED_TRACE(testCase.factory.Get());
    WorkGate gate;
    // Two more jobs than workers: with 7 workers 9 jobs are posted, 7 reach the gate and 2 must
    // stay queued.
    const int jobs = testCase.workers + 2;
    // Each record has its own allocation because the jobs hold references to it; records stored in
    // the vector itself would move when it grows.
    std::vector<std::unique_ptr<JobRecord>> records;
    for (int index = 0; index < jobs; ++index) {
      records.push_back(std::make_unique<JobRecord>());
      ASSERT_TRUE(Post(Spec(nullptr, index), *records.back(), [&] { gate.Pass(); }, testCase.factory));
    }
    ASSERT_TRUE(gate.AwaitArrivals(testCase.workers));
    // That a further job does not arrive can only be seen by waiting, so a surplus worker gets 100
    // ms to show itself before the count is read.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(gate.Arrived(), testCase.workers) << "more jobs processed at once than the factory asked for";
    // The gate stays open from here on, so the two queued jobs pass it without waiting.
    gate.Open();
    session().RunUntilIdle();
    for (const auto& record : records) EXPECT_EQ(record->completed, 1);
  }
}

TEST_F(WorkManagerTest, RefusesFactoriesItCannotRun) {
  for (ClassID factory : {kTestMainThreadFactoryBoss, kTestNoProcessorFactoryBoss, kTestUnannouncedFactoryBoss,
                          ClassID{0x7D00FF}}) {
    SCOPED_TRACE(factory.Get());
    JobRecord record;
    EXPECT_FALSE(Post(Spec(nullptr, 1), record, {}, factory));
    // The packet is gone as soon as the post has failed, without a run of the main loop.
    EXPECT_TRUE(record.packetDestroyed) << "a refused packet is the manager's to destroy";
  }
  JobRecord record;
  auto* packet = new TestWorkPacket({}, [&record] { record.packetDestroyed = true; });
  EXPECT_FALSE(manager_->PostJob(packet, kTestConcurrentFactoryBoss, Spec(nullptr, 1), 0, {}))
      << "only completion on the main thread is offered";
  EXPECT_TRUE(record.packetDestroyed);
}

TEST_F(WorkManagerTest, FindsJobsByTheirThreeProperties) {
  WorkGate gate;
  IDataBase* document = session().NewDocument().GetDataBase();
  JobRecord first, second, other;
  // The serial factory runs one job at a time, so holding this one at the gate keeps the other two
  // queued and all three can be found while the cases are checked.
  AsyncWorkJobRef firstJob = Post(Spec(document, 7), first, [&] { gate.Pass(); }, kTestSerialFactoryBoss);
  AsyncWorkJobRef secondJob = Post(Spec(document, 7), second, {}, kTestSerialFactoryBoss);
  AsyncWorkJobRef otherJob = Post(Spec(document, 8), other, {}, kTestSerialFactoryBoss);
  ASSERT_TRUE(firstJob && secondJob && otherJob);
  struct Case {
    AsyncWorkPacketJobSpec spec;
    AsyncWorkJobList expected;
  };
  AsyncWorkPacketJobSpec ofDocument;
  ofDocument.SetProperty(AsyncWorkPacketJobSpec::kDatabaseProp, document);
  // The expected lists stand in the order of posting, and the comparison includes that order. The
  // two empty ones differ from the first case in a single property each, the domain or the
  // database.
  for (const Case& testCase : {Case{Spec(document, 7), {firstJob, secondJob}}, Case{Spec(document, 8), {otherJob}},
                               Case{AsyncWorkPacketJobSpec("kTestJob", document, 35841, 7), {}},
                               Case{Spec(nullptr, 7), {}}, Case{ofDocument, {firstJob, secondJob, otherJob}}}) {
    AsyncWorkJobList found;
    // The return value must agree with the list: kFalse exactly when nothing matches. The
    // comparison with kFalse turns the bool16 into a bool.
    EXPECT_EQ(manager_->FindJobs(testCase.spec, found) != kFalse, !testCase.expected.empty());
    EXPECT_EQ(found, testCase.expected);
  }
  // The later of two jobs with the same properties goes; the earlier one,
  // still running, is found as before.
  manager_->CancelJobs({secondJob});
  AsyncWorkJobList remaining;
  EXPECT_TRUE(manager_->FindJobs(Spec(document, 7), remaining));
  EXPECT_EQ(remaining, AsyncWorkJobList{firstJob});
  gate.Open();
  session().RunUntilIdle();
  AsyncWorkJobList found;
  EXPECT_FALSE(manager_->FindJobs(Spec(document, 7), found)) << "finished jobs are not found";
  EXPECT_FALSE(manager_->FindJobs(AsyncWorkPacketJobSpec(), found)) << "no job left";
}

TEST_F(WorkManagerTest, CancelDropsQueuedAndRunningJobsWithoutTheirCompletion) {
  WorkGate gate;
  JobRecord running, queued;
  AsyncWorkJobRef runningJob = Post(Spec(nullptr, 1), running, [&] { gate.Pass(); }, kTestSerialFactoryBoss);
  AsyncWorkJobRef queuedJob = Post(Spec(nullptr, 2), queued, {}, kTestSerialFactoryBoss);
  // The first job must be in processing before the cancel; still queued, it would be dropped at
  // once like the second and the running case would go untested.
  ASSERT_TRUE(gate.AwaitArrivals(1));
  manager_->CancelJobs({runningJob, queuedJob});
  // A queued job ends within CancelJobs itself: its state and its packet are checked while the
  // gate is still closed.
  EXPECT_EQ(queuedJob->GetState(), AsyncWorkJob::kCancelled);
  EXPECT_TRUE(queued.packetDestroyed);
  EXPECT_EQ(runningJob->GetState(), AsyncWorkJob::kProcessing) << "processing is never interrupted";
  AsyncWorkJobList stillThere;
  EXPECT_TRUE(manager_->FindJobs(Spec(nullptr, 1), stillThere)) << "a cancelled job still runs until it is done";
  gate.Open();
  // Completions are allowed to run here, so the count of 0 below shows that a cancelled job has
  // none, not that it is still pending.
  manager_->WaitForJobs({runningJob}, kTrue);
  EXPECT_EQ(runningJob->GetState(), AsyncWorkJob::kCancelled);
  EXPECT_TRUE(running.packetDestroyed);
  EXPECT_TRUE(running.sawCancelRequest) << "a running job learns of its cancellation through its packet";
  session().RunUntilIdle();
  EXPECT_EQ(running.completed + queued.completed, 0);
  EXPECT_EQ(queued.processed, 0);
}

TEST_F(WorkManagerTest, WaitWithCompletionsRunsThemBeforeReturning) {
  JobRecord record;
  // The sleep makes it likely that the wait begins while the job is still running, so it has to
  // cover both the processing and the completion.
  AsyncWorkJobRef job = Post(Spec(nullptr, 1), record, [] { std::this_thread::sleep_for(20ms); });
  manager_->WaitForJobs({job}, kTrue);
  EXPECT_EQ(record.completed, 1);
  EXPECT_TRUE(record.completedOnMainThread);
  EXPECT_EQ(job->GetState(), AsyncWorkJob::kCompleted);
  session().RunUntilIdle();
  // The loop runs once more after the wait; a completion left in its queue would raise the count
  // to 2.
  EXPECT_EQ(record.completed, 1) << "a completion runs once";
}

TEST_F(WorkManagerTest, ManyJobsWithSomeCancelledEachEndOnce) {
  constexpr int kJobs = 1000;
  std::vector<std::unique_ptr<JobRecord>> records;
  std::vector<bool> cancelled;
  for (int index = 0; index < kJobs; ++index) {
    records.push_back(std::make_unique<JobRecord>());
    AsyncWorkJobRef job = Post(Spec(nullptr, index), *records.back());
    ASSERT_TRUE(job);
    // Cancels numbers 0, 7, 14 and so on to 994, which is 143 of the 1000 jobs. The cancel follows
    // the post at once, so it may find the job queued, being processed or already processed, and
    // in each case no completion may run.
    cancelled.push_back(index % 7 == 0);
    if (cancelled.back()) manager_->CancelJobs({job});
  }
  session().RunUntilIdle();
  for (int index = 0; index < kJobs; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(records[index]->completed, cancelled[index] ? 0 : 1);
    // Cancelled jobs are excused because their completion does not run and the flag keeps its
    // starting value.
    EXPECT_TRUE(records[index]->completedOnMainThread || cancelled[index]);
    EXPECT_TRUE(records[index]->packetDestroyed);
  }
  AsyncWorkJobList left;
  EXPECT_FALSE(manager_->FindJobs(AsyncWorkPacketJobSpec(), left)) << "no job left";
}

// Jobs posted while the workers take others from the same queue, and while
// the main loop settles those already done: every queue is touched only
// under the manager's lock, which ThreadSanitizer checks here (a job queued
// outside the lock races with the workers taking jobs). Each job is
// processed and completed exactly once.
TEST_F(WorkManagerTest, PostingWhileTheWorkersTakeJobsLosesNoneAndRacesWithNothing) {
  // 40 rounds of 50 jobs make 2000 for each factory, numbered 0 to 1999 without a repeat.
  constexpr int kRounds = 40;
  constexpr int kJobsPerRound = 50;
  for (ClassID factory : {kTestConcurrentFactoryBoss, kTestSerialFactoryBoss}) {
    SCOPED_TRACE(factory.Get());
    std::vector<std::unique_ptr<JobRecord>> records;
    records.reserve(kRounds * kJobsPerRound);
    for (int round = 0; round < kRounds; ++round) {
      for (int index = 0; index < kJobsPerRound; ++index) {
        records.push_back(std::make_unique<JobRecord>());
        ASSERT_TRUE(Post(Spec(nullptr, round * kJobsPerRound + index), *records.back(), {}, factory));
      }
      // Completions of the jobs done so far run while the workers go on.
      session().RunUntilIdleOrDeadline(std::chrono::steady_clock::now());
    }
    session().RunUntilIdle();
    int wrong = 0;
    // Adds 1 for each job whose counts are not both 1, so a lost job and one completed twice both
    // show. The sum gives a single failure message instead of one for each of 2000 jobs.
    for (const auto& record : records) wrong += record->processed == 1 && record->completed == 1 ? 0 : 1;
    EXPECT_EQ(wrong, 0) << "jobs not processed and completed exactly once, of " << records.size();
  }
  AsyncWorkJobList left;
  EXPECT_FALSE(manager_->FindJobs(AsyncWorkPacketJobSpec(), left)) << "no job left";
}

TEST_F(WorkManagerTest, AThrowingProcessorIsContainedAndItsWorkerGoesOn) {
  JobRecord failing, next;
  AsyncWorkJobRef failingJob =
      Post(Spec(nullptr, 1), failing, [] { throw std::runtime_error("processor failure"); }, kTestSerialFactoryBoss);
  // Shares the single worker of the serial factory with the failing job, so it can only finish if
  // that worker outlives the exception.
  AsyncWorkJobRef nextJob = Post(Spec(nullptr, 2), next, {}, kTestSerialFactoryBoss);
  session().RunUntilIdle();
  EXPECT_TRUE(failingJob->ProcessingFailed());
  EXPECT_EQ(failing.completed, 1) << "the poster learns of the failure in its completion";
  EXPECT_FALSE(nextJob->ProcessingFailed());
  EXPECT_EQ(next.completed, 1);
}

TEST_F(WorkManagerTest, AThrowingCompletionIsContained) {
  JobRecord after;
  auto* packet = new TestWorkPacket({}, {});
  ASSERT_TRUE(manager_->PostJob(packet, kTestSerialFactoryBoss, Spec(nullptr, 1), IAsyncWorkManager::kCompleteOnMainThread,
                                [](AsyncWorkPacket&, const AsyncWorkJob&) { throw std::runtime_error("completion"); }));
  ASSERT_TRUE(Post(Spec(nullptr, 2), after, {}, kTestSerialFactoryBoss));
  session().RunUntilIdle();
  EXPECT_EQ(after.completed, 1);
}

TEST_F(WorkManagerTest, ClosingADocumentCancelsItsJobsAndWaitsForRunningOnes) {
  WorkGate gate;
  IDataBase* closing = session().NewDocument().GetDataBase();
  IDataBase* staying = session().NewDocument().GetDataBase();
  JobRecord running, queued, other;
  // Set as the last step of the held work, so it tells whether that work reached its end by the
  // time CloseDocument returns.
  std::atomic<bool> runningFinished{false};
  Post(
      Spec(closing, 1), running,
      [&] {
        gate.Pass();
        // Keeps the job running for a while after the gate has opened, so a close that did not
        // wait for it would return with the flag still false.
        std::this_thread::sleep_for(50ms);
        runningFinished = true;
      },
      kTestSerialFactoryBoss);
  Post(Spec(closing, 2), queued, {}, kTestSerialFactoryBoss);
  Post(Spec(staying, 1), other, {}, kTestSerialFactoryBoss);
  ASSERT_TRUE(gate.AwaitArrivals(1));
  // The close blocks the main thread until the running job is done, so another thread has to open
  // the gate. Its delay lets the close begin while the job is still held.
  std::thread opener([&] {
    std::this_thread::sleep_for(50ms);
    gate.Open();
  });
  session().CloseDocument(closing);
  EXPECT_TRUE(runningFinished) << "the document closed while one of its jobs was processed";
  // Both packets are gone when the close returns, before the main loop runs again, so nothing that
  // refers to the closed document is left in them.
  EXPECT_TRUE(running.packetDestroyed && queued.packetDestroyed);
  opener.join();
  session().RunUntilIdle();
  EXPECT_EQ(running.completed + queued.completed, 0) << "nothing of a closed document's jobs is applied";
  EXPECT_EQ(queued.processed, 0);
  EXPECT_EQ(other.completed, 1) << "another document's job goes on";
}

// The test plug-in's shutdown service writes "shutdown" into the same log
// the job's completion writes into.
class WorkManagerQuitTest : public WorkManagerTest {
 protected:
  void SetUp() override {
    // Set before the base class starts the session, so the plug-in's services find the log path
    // from their first call.
    environment_.Set("VC_TEST_WORK_LOG", log_.string());
    WorkManagerTest::SetUp();
  }
  void Record(const char* line) const {
    // Opened for appending and closed for each line, so the lines of both writers stand in the
    // order they were written. If the file cannot be opened the line is missing, and the
    // comparison of the log shows it.
    if (FILE* file = std::fopen(log_.c_str(), "a")) {
      std::fputs(line, file);
      std::fclose(file);
    }
  }
  vctest::TempFolder folder_{"work-log"};
  // Initialised from folder_, which therefore has to be declared before it.
  std::filesystem::path log_ = folder_.path() / "events.log";
  vctest::ScopedEnvironment environment_;
};

TEST_F(WorkManagerQuitTest, EveryJobEndsBeforeTheServicesStop) {
  WorkGate gate;
  bool destroyed = false;
  auto* packet = new TestWorkPacket([&](TestWorkPacket&) { gate.Pass(); }, [&] { destroyed = true; });
  // Posts directly instead of through Post because the completion has to write to the log.
  ASSERT_TRUE(manager_->PostJob(packet, kTestConcurrentFactoryBoss, Spec(nullptr, 1),
                                IAsyncWorkManager::kCompleteOnMainThread,
                                [this](AsyncWorkPacket&, const AsyncWorkJob&) { Record("completed\n"); }));
  ASSERT_TRUE(gate.AwaitArrivals(1));
  // Quitting waits for the job on the main thread, so the gate is opened from another one, late
  // enough for the quit to have begun.
  std::thread opener([&] {
    std::this_thread::sleep_for(50ms);
    gate.Open();
  });
  // The test gives up its reference before the session that owns the manager ends.
  manager_.reset();
  EXPECT_TRUE(QuitSession().empty());
  opener.join();
  // The order is the point: the completion still runs during the quit, and before the shutdown
  // service. A dropped completion would leave only the second line, a late one would swap the two.
  EXPECT_EQ(vctest::TempFolder::readFile(log_), "completed\nshutdown\n");
  EXPECT_TRUE(destroyed);
}

}  // namespace
