// A document's place gun: imported items waiting to be placed.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// On the document's root object. Main thread only.
class VCHOST_API IPlaceGun : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPLACEGUN;

  // First operation, the document's selection test for placing: true while
  // the gun holds items still to be placed, so that a place by script does
  // not replace the selection; false when it is empty. The headless host's
  // import places at once and never loads the gun.
  virtual bool16 IsLoaded() const = 0;
  // The first item the gun holds; kInvalidUID when it is empty.
  virtual UID GetFirstItem() const = 0;
};
