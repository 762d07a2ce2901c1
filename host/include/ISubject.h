// Change notification of a host object.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class IObserver;

// Observers attach for one protocol (an interface ID) and are told of every
// change announced with that protocol. Observers are not counted: one must
// detach before it goes. Main thread only.
class VCHOST_API ISubject : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISUBJECT;
  virtual void AttachObserver(IObserver* observer, PMIID protocol) = 0;
  virtual void DetachObserver(IObserver* observer, PMIID protocol) = 0;
  // Tells each observer of `protocol`: `theChange` names what changed (by
  // convention the class ID of the command that changed it), `changedBy` is
  // the changer (the command), passed through untouched.
  virtual void Change(ClassID theChange, PMIID protocol, void* changedBy = nullptr) = 0;
};
