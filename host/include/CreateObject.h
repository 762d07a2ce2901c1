// Creation of non-persistent objects by boss.
#pragma once

#include "IPMUnknown.h"

// A new instance of boss `classID`, queried for `iid`: a counted reference, or
// null when the boss is unknown or lacks the interface.
VCHOST_API IPMUnknown* CreateObject(ClassID classID, PMIID iid);

template <class T>
T* CreateObject2(ClassID classID, PMIID iid = T::kDefaultIID) {
  return static_cast<T*>(CreateObject(classID, iid));
}
