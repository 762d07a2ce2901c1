// The utilities boss: one object that carries stateless helper interfaces.
#pragma once

#include "IPMUnknown.h"

class VCHOST_API UtilsBoss {
 public:
  // A counted reference to utility interface `iid`, or null when no plug-in
  // added it (or outside a session).
  static IPMUnknown* QueryUtils(PMIID iid);
  template <class T>
  static T* QueryUtils() {
    return static_cast<T*>(QueryUtils(T::kDefaultIID));
  }
};
