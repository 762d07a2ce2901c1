// The link state updater of the product's HTTP link resources in a host
// session, against the Korvex simulator (signed in) and nginx: resources
// with stamps, their updaters and jobs, and what reached the resources.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "AsyncWorkJob.h"
#include "IAsyncWorkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ILinkResourceStateUpdater.h"
#include "IObserver.h"
#include "ISubject.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "LinkHandlerHostTest.h"

// A stamp no check of the simulator's assets gives: what a resource was
// placed with, long ago.
inline constexpr const char* kOldAssetStamp = "http korvex high 1 2 {\"Data\":{\"LowURL\":\"\",\"HighExt\":\"\"}}";

// Counts what the state-update command tells the observers of one resource
// (it does when its data says to notify them). Attached for its lifetime; main
// thread.
class StateUpdateObserver : public IObserver {
 public:
  explicit StateUpdateObserver(const UIDRef& resource);
  ~StateUpdateObserver() override;
  StateUpdateObserver(const StateUpdateObserver&) = delete;
  StateUpdateObserver& operator=(const StateUpdateObserver&) = delete;

  IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
  void AddRef() const override {}
  void Release() const override {}
  void Update(ClassID theChange, ISubject*, PMIID protocol, void*) override;

  int updates() const { return updates_; }

 private:
  InterfacePtr<ISubject> subject_;
  int updates_ = 0;
};

// Replaces the host's clock by the system clock moved by an offset, for
// as long as it lives.
class ShiftedClock {
 public:
  explicit ShiftedClock(std::chrono::seconds offset);
  ~ShiftedClock();
  ShiftedClock(const ShiftedClock&) = delete;
  ShiftedClock& operator=(const ShiftedClock&) = delete;
};

class StateUpdaterTest : public LinkHandlerHostTest {
 protected:
  // An asset of the simulator (named `id`.jpg) and its resource, placed
  // long ago (kOldAssetStamp), its handler made: the resource is read and
  // not checked yet.
  UIDRef StampedAsset(const std::string& id);
  // A resource for `uri` with `stamp`, its handler made.
  UIDRef StampedResource(const std::string& uri, const std::string& stamp);

  InterfacePtr<ILinkResourceStateUpdater> UpdaterOf(const UIDRef& resource);
  InterfacePtr<ILinkResource> ResourceOf(const UIDRef& resource);
  InterfacePtr<ILinkResourceInfo> InfoOf(const UIDRef& resource);
  InterfacePtr<IVCProperties> Properties();
  InterfacePtr<IAsyncWorkManager> WorkManager();
  // The unfinished state check jobs of `resource`; every unfinished job of
  // the document without one.
  AsyncWorkJobList Jobs(const UIDRef& resource = UIDRef());
  std::string StampOf(const UIDRef& resource);

  // The state requests the simulator received for asset `id`.
  std::size_t StateRequestsOf(const std::string& id) const;
  // Makes every request under the API paths of asset `id` (of every asset
  // with an empty id) wait `wait` before it is answered.
  void DelayStateRequests(const std::string& id, std::chrono::milliseconds wait);
};
