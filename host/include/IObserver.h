// Receiver of change notifications.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// Delivers a subject's changes to a listening object through one callback.
class ISubject;

class VCHOST_API IObserver : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IOBSERVER;
  // `protocol` tells which interface's changes these are, such as IID_ILINKRESOURCE for a link
  // resource.
  virtual void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) = 0;
};
