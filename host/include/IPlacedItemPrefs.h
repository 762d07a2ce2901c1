// The size the host gives an imported item: the headless host does not
// measure content, so every imported item gets a square of this side.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

// On the place-preference object (IPreferenceRegistry, kPlacePrefsObjectID),
// beside IPlacePrefs. Persistent with the session data. Main thread only.
class VCHOST_API IPlacedItemPrefs : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPLACEDITEMPREFS;

  // Points; 144 unless set.
  virtual double GetItemSide() const = 0;
  // Ignored unless 1 <= side <= 5000. Marks the object as about to change
  // only when the value differs.
  virtual void SetItemSide(double side) = 0;
};
