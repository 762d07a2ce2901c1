// Finding a preference object for an object of the host.
#pragma once

#include "IPMUnknown.h"

// A counted reference to interface `iid` of the workspace that holds the
// preferences of `object`: the document's workspace when `object` is a
// document (its root object or any of its interfaces), else the session
// workspace (also for null). Null when that workspace lacks the interface or
// outside a session. Main thread only.
VCHOST_API IPMUnknown* QueryPreferences(PMIID iid, const IPMUnknown* object);

template <class T>
T* QueryPreferences(const IPMUnknown* object) {
  return static_cast<T*>(QueryPreferences(T::kDefaultIID, object));
}

// A counted reference to interface `iid` of the session workspace; null
// outside a session or when the workspace lacks it. Main thread only.
VCHOST_API IPMUnknown* QuerySessionPreferences(PMIID iid);

template <class T>
T* QuerySessionPreferences() {
  return static_cast<T*>(QuerySessionPreferences(T::kDefaultIID));
}
