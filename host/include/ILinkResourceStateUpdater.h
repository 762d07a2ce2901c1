// Finds out whether link resources are still there and whether they changed,
// and writes the answer (state, stamp, time, size) into the document.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

// Made per resource by its ILinkResourceFactory; main thread.
class VCHOST_API ILinkResourceStateUpdater : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKRESOURCESTATEUPDATER;

  // Checks now, on the calling thread; the resource's state and stamp are
  // known on return. With `notifyObservers` the command that writes the
  // result tells the resource's observers what it changed. kSuccess, or
  // kFailure when no check could be made.
  virtual ErrorCode UpdateResourceStateSync(const UIDRef& resource, bool16 notifyObservers) = 0;
  // Queues a check for the background; the result reaches the document later
  // through a command. kSuccess when queued (or one is queued already).
  virtual ErrorCode UpdateResourceStateAsync(const UIDRef& resource) = 0;
  // Cancels the resource's queued checks and waits for running ones.
  virtual ErrorCode CancelResourceStateUpdate(const UIDRef& resource) = 0;
  // Waits until the resource's queued and running checks have finished.
  virtual ErrorCode WaitForResourceStateUpdate(const UIDRef& resource) = 0;
  // How far each of the four operations above is supported: 1 fully, 0 not.
  virtual int32 GetSyncUpdateSupport() const = 0;
  virtual int32 GetAsyncUpdateSupport() const = 0;
  virtual int32 GetCancelSupport() const = 0;
  virtual int32 GetWaitSupport() const = 0;
};
