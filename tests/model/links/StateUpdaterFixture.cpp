/*
 * Helpers shared by the state updater tests: they make resources with a known stamp, look up a
 * resource's interfaces by its UIDRef, and count notices, queued jobs and requests. A test stamps
 * a resource, starts its check through the updater, and then compares the stamp, the observer's
 * count and the simulator's journal. The shifted clock acts on the clock of the whole process, so
 * it lasts only as long as its object.
 */
#include <chrono>

#include "IDTime.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ISession.h"
#include "StateUpdaterTest.h"
#include "StringUtils.h"

StateUpdateObserver::StateUpdateObserver(const UIDRef& resource) : subject_(resource, UseDefaultIID()) {
  if (subject_) subject_->AttachObserver(this, IID_ILINKRESOURCE);
}

StateUpdateObserver::~StateUpdateObserver() {
  if (subject_) subject_->DetachObserver(this, IID_ILINKRESOURCE);
}

// Counts only the state update command's notices on the link resource protocol; other changes to
// the resource leave the count alone.
void StateUpdateObserver::Update(ClassID theChange, ISubject*, PMIID protocol, void*) {
  if (theChange == kLinkResourceStateUpdateCmdBoss && protocol == IID_ILINKRESOURCE) ++updates_;
}

namespace {

// Ticks are 100 ns long, so one second after the Unix epoch gives kUnixEpochTicks + 10,000,000.
uint64 SystemTicks() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return IDTime::kUnixEpochTicks +
         static_cast<uint64>(std::chrono::duration_cast<std::chrono::duration<int64, std::ratio<1, 10'000'000>>>(
                                 sinceEpoch)
                                 .count());
}

}  // namespace

ShiftedClock::ShiftedClock(std::chrono::seconds offset) {
  const int64 ticks = static_cast<int64>(offset.count()) * static_cast<int64>(IDTime::kTicksPerSecond);
  // The system clock is read again at each call, so shifted time keeps running. The sum is signed,
  // so a negative offset moves time back.
  IDTime::SetClockForTesting([ticks] { return static_cast<uint64>(static_cast<int64>(SystemTicks()) + ticks); });
}

// Removes the hook rather than restoring an earlier one: of two overlapping clocks, the first to
// end stops both.
ShiftedClock::~ShiftedClock() { IDTime::SetClockForTesting(nullptr); }

UIDRef StateUpdaterTest::StampedAsset(const std::string& id) {
  return StampedResource(PutAsset(id, id + ".jpg", "original of " + id), kOldAssetStamp);
}

UIDRef StateUpdaterTest::StampedResource(const std::string& uri, const std::string& stamp) {
  const UIDRef resource = Resource(uri, stamp);
  HandlerOf(resource);
  return resource;
}

InterfacePtr<ILinkResourceStateUpdater> StateUpdaterTest::UpdaterOf(const UIDRef& resource) {
  InterfacePtr<ILinkManager> manager(document(), document()->GetRootUID(), UseDefaultIID());
  InterfacePtr<ILinkResourceStateUpdater> updater(manager->QueryResourceStateUpdater(resource.GetUID()));
  EXPECT_TRUE(updater) << "no state updater for resource " << resource.GetUID();
  return updater;
}

InterfacePtr<ILinkResource> StateUpdaterTest::ResourceOf(const UIDRef& resource) {
  return InterfacePtr<ILinkResource>(resource, UseDefaultIID());
}

InterfacePtr<ILinkResourceInfo> StateUpdaterTest::InfoOf(const UIDRef& resource) {
  return InterfacePtr<ILinkResourceInfo>(resource, UseDefaultIID());
}

InterfacePtr<IVCProperties> StateUpdaterTest::Properties() {
  return InterfacePtr<IVCProperties>(GetExecutionContextSession(), UseDefaultIID());
}

InterfacePtr<IAsyncWorkManager> StateUpdaterTest::WorkManager() {
  return InterfacePtr<IAsyncWorkManager>(GetExecutionContextSession(), UseDefaultIID());
}

AsyncWorkJobList StateUpdaterTest::Jobs(const UIDRef& resource) {
  // A resource's check is the job of its database, the link job domain
  // (0x8C00) and its UID.
  AsyncWorkPacketJobSpec spec;
  spec.SetProperty(AsyncWorkPacketJobSpec::kDatabaseProp, document());
  // A valid resource replaces the whole spec; otherwise only the database is set, and the
  // document's jobs match whatever their resource.
  if (resource.IsValid()) spec = AsyncWorkPacketJobSpec("kCheckHTTPLinks", document(), 0x8C00, resource.GetUID());
  AsyncWorkJobList jobs;
  WorkManager()->FindJobs(spec, jobs);
  return jobs;
}

std::string StateUpdaterTest::StampOf(const UIDRef& resource) {
  std::string text;
  if (InterfacePtr<ILinkResource> object = ResourceOf(resource)) StringUtils::ConvertWideStringToUTF8(object->GetStamp(), text);
  return text;
}

std::size_t StateUpdaterTest::StateRequestsOf(const std::string& id) const {
  std::size_t count = 0;
  for (const korvex_sim::JournalEntry& entry : Journal()) {
    // The slash after the id keeps "E1" from counting requests for "E10".
    if (entry.path == "/api/v4/media/" + id + "/" && entry.query == "versions=0") ++count;
  }
  return count;
}

void StateUpdaterTest::DelayStateRequests(const std::string& id, std::chrono::milliseconds wait) {
  korvex_sim::Fault delay;
  delay.kind = korvex_sim::FaultKind::Delay;
  // A prefix with no closing slash: "X" also delays "X1", and an empty id delays every asset.
  delay.pathPrefix = "/api/v4/media/" + id;
  delay.times = -1;
  delay.duration = wait;
  // A failure here leaves only this helper; the calling test goes on, marked as failed.
  ASSERT_NE(simulator().AddFault(delay), 0u);
}
