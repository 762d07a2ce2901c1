// The session's place preferences: four 16-bit flags that placing hands on to
// the import.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// On the place-preference object of IPreferenceRegistry (kPlacePrefsObjectID);
// persistent with the session data. The operations keep this order: the four
// setters, then the four getters in the same order (placing reads the first
// two flags as the fifth and sixth operations). Setters mark the object as
// about to change only when the value differs. Main thread only.
class VCHOST_API IPlacePrefs : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPLACEPREFS;

  virtual void SetPlacementFlag1(int16 value) = 0;
  virtual void SetPlacementFlag2(int16 value) = 0;
  virtual void SetReplaceSelected(int16 value) = 0;
  virtual void SetPlacementOptions(int16 value) = 0;

  // The two placement flags of an import (IImportProvider::ImportURI).
  virtual int16 GetPlacementFlag1() const = 0;
  virtual int16 GetPlacementFlag2() const = 0;
  // Whether a place replaces the selected item; the replace argument of an
  // import into a text selection.
  virtual int16 GetReplaceSelected() const = 0;
  // The options argument of an import into a text selection.
  virtual int16 GetPlacementOptions() const = 0;
};
