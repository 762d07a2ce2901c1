// The session's registry of preference objects that the host hands out by ID.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// On the session boss. Main thread only.
class VCHOST_API IPreferenceRegistry : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPREFERENCEREGISTRY;

  // A counted reference to the preference object registered as `objectID`
  // (for placing: kPlacePrefsObjectID), or null when there is none; query it
  // for the interface wanted.
  virtual IPMUnknown* QueryPreferenceObject(PMIID objectID) const = 0;
};
