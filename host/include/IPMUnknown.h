// The root of every host interface.
#pragma once

#include "PMTypes.h"

// Every interface derives from IPMUnknown. Interfaces on one boss share the
// boss's single reference count: AddRef and Release on any of them count the
// whole boss, and QueryInterface finds any other interface of the same boss.
class VCHOST_API IPMUnknown {
 public:
  // Returns a counted reference to the interface `iid` of the same boss, or
  // null when the boss has no such interface. The caller releases it once.
  virtual IPMUnknown* QueryInterface(PMIID iid) const = 0;
  virtual void AddRef() const = 0;
  virtual void Release() const = 0;

 protected:
  // Objects are destroyed by their boss, never through an interface pointer.
  virtual ~IPMUnknown() = default;
};

// Each interface names its own ID as `kDefaultIID`; InterfacePtr and the
// query helpers use it when the caller gives none.
struct UseDefaultIID {};
