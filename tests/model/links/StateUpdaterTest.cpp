// The state updater of the HTTP link resources: the throttles, one queued
// check per resource, a synchronous check superseding a queued one, what a
// result writes into the document and when it writes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ErrorUtils.h"
#include "IDThreading.h"
#include "ILinkUtils.h"
#include "StateUpdaterTest.h"
#include "StringUtils.h"
#include "UtilsBoss.h"

namespace {

using namespace std::chrono_literals;

// The established IPv4 connections of this machine to loopback port
// `port`, seen from the client's side.
std::size_t ConnectionsTo(std::uint16_t port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  std::size_t count = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    const std::size_t colon = remote.find(':');
    if (colon == std::string::npos || state != "01") continue;
    if (std::stoul(remote.substr(colon + 1), nullptr, 16) == port) ++count;
  }
  return count;
}

TEST_F(StateUpdaterTest, AQueuedCheckRunsOncePerIntervalAndOneJobAtATime) {
  Properties()->SetLinkStatusInterval(60);
  const UIDRef resource = StampedAsset("Q1");
  InterfacePtr<ILinkResourceStateUpdater> updater = UpdaterOf(resource);
  ASSERT_TRUE(updater);
  // The check's answer waits, so its job stays unfinished meanwhile.
  DelayStateRequests("Q1", 500ms);
  simulator().ClearJournal();

  ASSERT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
  const AsyncWorkJobList queued = Jobs(resource);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess) << "within the interval: skipped";
  {
    // Past the interval the unfinished job still keeps it to one.
    const ShiftedClock later(61s);
    EXPECT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
  }
  EXPECT_EQ(Jobs(resource), queued) << "no second job for the resource";
  session().RunUntilIdle();
  EXPECT_EQ(StateRequestsOf("Q1"), 1u);
  EXPECT_NE(StampOf(resource), kOldAssetStamp) << "the result was applied";
  EXPECT_TRUE(Jobs(resource).empty());

  // Checked less than the interval ago: the throttle skips the request.
  EXPECT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
  EXPECT_TRUE(Jobs(resource).empty());
  session().RunUntilIdle();
  EXPECT_EQ(StateRequestsOf("Q1"), 1u);

  // Once the interval has passed, the service is asked again.
  const ShiftedClock later(61s);
  EXPECT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
  EXPECT_EQ(Jobs(resource).size(), 1u);
  session().RunUntilIdle();
  EXPECT_EQ(StateRequestsOf("Q1"), 2u);
}

TEST_F(StateUpdaterTest, ASynchronousCheckRunsAtOnceAndSupersedesTheQueuedOne) {
  const UIDRef resource = StampedAsset("S1");
  InterfacePtr<ILinkResourceStateUpdater> updater = UpdaterOf(resource);
  ASSERT_TRUE(updater);
  DelayStateRequests("S1", 300ms);
  const StateUpdateObserver observer(resource);
  ASSERT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
  const AsyncWorkJobList queued = Jobs(resource);
  ASSERT_EQ(queued.size(), 1u);

  ASSERT_TRUE(IDThreading::IsMainThread());
  EXPECT_EQ(updater->UpdateResourceStateSync(resource, kTrue), kSuccess)
      << "on the main thread, right after the queued check";
  EXPECT_NE(StampOf(resource), kOldAssetStamp) << "known on return";
  EXPECT_EQ(observer.updates(), 1) << "the notice reaches the command";
  session().RunUntilIdle();
  EXPECT_EQ(queued.front()->GetState(), AsyncWorkJob::kCancelled);
  // Gathered with the old stamp, the queued check would have written the
  // new one again.
  EXPECT_EQ(observer.updates(), 1) << "nothing of the queued check was applied";

  // Without the notice the same command tells nobody.
  const UIDRef quiet = StampedAsset("S2");
  const StateUpdateObserver quietObserver(quiet);
  EXPECT_EQ(UpdaterOf(quiet)->UpdateResourceStateSync(quiet, kFalse), kSuccess);
  EXPECT_NE(StampOf(quiet), kOldAssetStamp);
  EXPECT_EQ(quietObserver.updates(), 0);
}

TEST_F(StateUpdaterTest, SynchronousChecksKeepOneConnectionNotOnePerResource) {
  std::vector<UIDRef> resources;
  for (int index = 0; index < 10; ++index) {
    const std::string name = "page" + std::to_string(index) + ".html";
    nginx().writeDocument(name, "page " + std::to_string(index));
    resources.push_back(StampedResource(nginx().url() + "/" + name, "http web 1 2"));
  }
  ASSERT_EQ(ConnectionsTo(nginx().port()), 0u);
  for (const UIDRef& resource : resources) {
    ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateSync(resource, kTrue), kSuccess);
    EXPECT_EQ(StampOf(resource).rfind("http web ", 0), 0u);
    EXPECT_NE(StampOf(resource), "http web 1 2") << "checked";
  }
  // Each resource has a processor of its own for these checks, but on the
  // main thread they all take their connections from the main thread's
  // share: one connection to the server stays for the next check or
  // placing, not one per resource.
  EXPECT_LE(ConnectionsTo(nginx().port()), 1u);
}

TEST_F(StateUpdaterTest, WithAGlobalErrorPendingAResultChangesNothing) {
  for (const bool synchronous : {true, false}) {
    SCOPED_TRACE(synchronous ? "synchronous" : "queued");
    const std::string id = synchronous ? "E1" : "E2";
    const UIDRef resource = StampedAsset(id);
    InterfacePtr<ILinkResourceStateUpdater> updater = UpdaterOf(resource);
    ASSERT_TRUE(updater);
    const IDTime timeBefore = ResourceOf(resource)->GetModificationTime();
    // Refused when it was last asked: the answer (200) would clear the mark.
    InfoOf(resource)->SetAuthenticated(false);
    const StateUpdateObserver observer(resource);
    if (synchronous) {
      ErrorUtils::PMSetGlobalErrorCode(kFailure);
      EXPECT_EQ(updater->UpdateResourceStateSync(resource, kTrue), kSuccess);
    } else {
      ASSERT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
      WorkManager()->WaitForJobs(Jobs(resource), kFalse);
      ErrorUtils::PMSetGlobalErrorCode(kFailure);
      session().RunUntilIdle();
    }
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    session().RunUntilIdle();
    EXPECT_EQ(StateRequestsOf(id), 1u) << "the check was made";
    EXPECT_EQ(StampOf(resource), kOldAssetStamp);
    EXPECT_EQ(ResourceOf(resource)->GetModificationTime(), timeBefore);
    EXPECT_FALSE(InfoOf(resource)->IsAuthenticated()) << "nor the resource's information";
    EXPECT_EQ(observer.updates(), 0);
  }
}

TEST_F(StateUpdaterTest, AQueuedResultReachesTheDocumentThroughAScheduledCommand) {
  const UIDRef resource = StampedAsset("W1");
  InterfacePtr<ILinkResourceStateUpdater> updater = UpdaterOf(resource);
  ASSERT_TRUE(updater);
  InfoOf(resource)->SetAuthenticated(false);
  ASSERT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);

  // Waiting runs the check's completion: the resource's information is
  // updated there, the document by the command it schedules.
  EXPECT_EQ(updater->WaitForResourceStateUpdate(resource), kSuccess);
  EXPECT_TRUE(Jobs(resource).empty());
  EXPECT_TRUE(InfoOf(resource)->IsAuthenticated());
  EXPECT_EQ(StampOf(resource), kOldAssetStamp) << "not yet: the command waits for the main loop";
  session().RunUntilIdle();
  EXPECT_NE(StampOf(resource), kOldAssetStamp);
}

TEST_F(StateUpdaterTest, ACancelledCheckIsDroppedWithoutItsResult) {
  DelayStateRequests("X", 300ms);
  const UIDRef resource = StampedAsset("X1");
  InterfacePtr<ILinkResourceStateUpdater> updater = UpdaterOf(resource);
  ASSERT_TRUE(updater);
  const StateUpdateObserver observer(resource);
  ASSERT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
  const AsyncWorkJobList jobs = Jobs(resource);
  ASSERT_EQ(jobs.size(), 1u);

  EXPECT_EQ(updater->CancelResourceStateUpdate(resource), kSuccess);
  EXPECT_EQ(jobs.front()->GetState(), AsyncWorkJob::kCancelled) << "a running check is waited for";
  EXPECT_TRUE(Jobs(resource).empty());
  session().RunUntilIdle();
  EXPECT_EQ(StampOf(resource), kOldAssetStamp);
  EXPECT_EQ(observer.updates(), 0);
  EXPECT_EQ(updater->CancelResourceStateUpdate(resource), kSuccess) << "nothing left to cancel";
}

TEST_F(StateUpdaterTest, AResourceMovedForGoodGetsItsNewURIOnlyAndItsStampFromItsNextCheck) {
  korvex_sim::WebResource moved;
  moved.path = "/moved/old.png";
  moved.redirectStatus = 301;
  moved.redirectLocation = "/moved/new.png";
  ASSERT_TRUE(simulator().PutWebResource(moved));
  korvex_sim::WebResource target;
  target.path = "/moved/new.png";
  target.content = "new png";
  target.lastModified = 1'700'000'000;
  ASSERT_TRUE(simulator().PutWebResource(target));
  const std::string oldURI = simulator().HttpBaseURL() + "/moved/old.png";
  const UIDRef resource = StampedResource(oldURI, "http web 1 2");
  ResourceOf(resource)->SetModificationTime(IDTime(1));
  ResourceOf(resource)->SetSize(2);
  const StateUpdateObserver observer(resource);

  ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateAsync(resource), kSuccess);
  session().RunUntilIdle();
  InterfacePtr<ILinkResource> object = ResourceOf(resource);
  std::string uri;
  StringUtils::ConvertWideStringToUTF8(object->GetURI().GetURI(), uri);
  EXPECT_EQ(uri, simulator().HttpBaseURL() + "/moved/new.png");
  EXPECT_EQ(observer.updates(), 1) << "one command";
  EXPECT_EQ(StampOf(resource), "http web 1 2") << "what the new place answered is not written with the URI";
  EXPECT_EQ(object->GetModificationTime(), IDTime(1));
  EXPECT_EQ(object->GetSize(), 2u);
  EXPECT_EQ(object->GetState(), ILinkResource::kAvailable);

  // The resource's next check asks at the new place.
  ASSERT_EQ(UpdaterOf(resource)->UpdateResourceStateSync(resource, kTrue), kSuccess);
  EXPECT_EQ(StampOf(resource), "http web " + std::to_string(IDTime::FromUnixSeconds(1'700'000'000).GetTime()) + " 7");
  EXPECT_EQ(observer.updates(), 2);
}

TEST_F(StateUpdaterTest, AnAnswerThatChangesNothingIssuesNoCommand) {
  const UIDRef resource = StampedAsset("U1");
  InterfacePtr<ILinkResourceStateUpdater> updater = UpdaterOf(resource);
  ASSERT_TRUE(updater);
  ASSERT_EQ(updater->UpdateResourceStateSync(resource, kTrue), kSuccess);
  const std::string stamp = StampOf(resource);
  ASSERT_NE(stamp, kOldAssetStamp);
  const StateUpdateObserver observer(resource);

  for (const bool synchronous : {false, true}) {
    SCOPED_TRACE(synchronous ? "synchronous" : "queued");
    InfoOf(resource)->ReadFromResource();  // forgets the last check time
    if (synchronous) {
      EXPECT_EQ(updater->UpdateResourceStateSync(resource, kTrue), kSuccess);
    } else {
      EXPECT_EQ(updater->UpdateResourceStateAsync(resource), kSuccess);
      session().RunUntilIdle();
    }
    EXPECT_EQ(StampOf(resource), stamp);
    EXPECT_EQ(observer.updates(), 0);
  }
  EXPECT_EQ(StateRequestsOf("U1"), 3u);
}

// The refusal changes no stamp, URL or name: only the access mark tells the
// resource's information (and so the Korvex cell, "no access") about it.
TEST_F(StateUpdaterTest, AnAccessibleAssetThatStartsAnswering403IsMarkedNotAuthorized) {
  const UIDRef resource = StampedAsset("N1");
  InterfacePtr<ILinkResourceStateUpdater> updater = UpdaterOf(resource);
  ASSERT_TRUE(updater);
  ASSERT_EQ(updater->UpdateResourceStateSync(resource, kTrue), kSuccess);
  ASSERT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kAvailable);
  ASSERT_TRUE(InfoOf(resource)->IsAuthorized());
  const std::string stamp = StampOf(resource);

  korvex_sim::Fault refusal;
  refusal.kind = korvex_sim::FaultKind::Status;
  refusal.status = 403;
  refusal.pathPrefix = "/api/v4/media/N1/";
  ASSERT_NE(simulator().AddFault(refusal), 0u);
  ASSERT_EQ(updater->UpdateResourceStateSync(resource, kTrue), kSuccess);
  EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kInaccessible);
  EXPECT_FALSE(InfoOf(resource)->IsAuthorized());
  EXPECT_TRUE(InfoOf(resource)->IsAuthenticated()) << "403 is no sign-in problem";
  EXPECT_EQ(StampOf(resource), stamp);

  // Access given back: the mark goes again.
  ASSERT_EQ(updater->UpdateResourceStateSync(resource, kTrue), kSuccess);
  EXPECT_EQ(ResourceOf(resource)->GetState(), ILinkResource::kAvailable);
  EXPECT_TRUE(InfoOf(resource)->IsAuthorized());
}

TEST_F(StateUpdaterTest, ADocumentClosedWhileItsChecksRunGetsNothingOfThem) {
  DelayStateRequests("", 300ms);
  UIDList resources(document());
  for (int index = 0; index < 12; ++index) resources.Append(StampedAsset("C" + std::to_string(index)).GetUID());
  InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
  ASSERT_TRUE(utils);
  ASSERT_EQ(utils->UpdateResourceStates(resources, kTrue), kSuccess);
  const AsyncWorkJobList jobs = Jobs();
  ASSERT_EQ(jobs.size(), 12u);

  NewDocument();  // closes the document with its checks under way
  for (const AsyncWorkJobRef& job : jobs) EXPECT_EQ(job->GetState(), AsyncWorkJob::kCancelled);
  session().RunUntilIdle();
  for (const AsyncWorkJobRef& job : jobs) EXPECT_EQ(job->GetState(), AsyncWorkJob::kCancelled) << "never completed";
  // The session's end (TearDown) finds no object left alive.
}

}  // namespace
