// Records each state request in the resource it is about.
#include "CPMUnknown.h"
#include "FakeLinkProviderIDs.h"
#include "ILinkResource.h"
#include "ILinkResourceStateUpdater.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace {

// Makes update requests visible as changes to the resource itself: both update calls look up its
// ILinkResource, write to it before returning, and fail when there is none. Nothing is left
// pending, so cancelling and waiting simply succeed, and the updater keeps no state of its own.
class FakeStateUpdater : public CPMUnknown<ILinkResourceStateUpdater> {
 public:
  explicit FakeStateUpdater(IPMUnknown* boss) : CPMUnknown<ILinkResourceStateUpdater>(boss) {}

  ErrorCode UpdateResourceStateSync(const UIDRef& resource, bool16 notifyObservers) override {
    InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
    if (!object) return kFailure;
    object->SetStamp(WideString(notifyObservers ? "checked now, flag 1" : "checked now, flag 0"));
    return kSuccess;
  }
  ErrorCode UpdateResourceStateAsync(const UIDRef& resource) override {
    InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
    if (!object) return kFailure;
    // Adding to the current size lets a test count repeated requests: a size of 10 becomes 12
    // after two calls.
    object->SetSize(object->GetSize() + 1);
    return kSuccess;
  }
  ErrorCode CancelResourceStateUpdate(const UIDRef&) override { return kSuccess; }
  ErrorCode WaitForResourceStateUpdate(const UIDRef&) override { return kSuccess; }
  int32 GetSyncUpdateSupport() const override { return 1; }
  int32 GetAsyncUpdateSupport() const override { return 1; }
  int32 GetCancelSupport() const override { return 1; }
  int32 GetWaitSupport() const override { return 1; }
};

CREATE_PMINTERFACE(FakeStateUpdater, kFakeStateUpdaterImpl);

}  // namespace
