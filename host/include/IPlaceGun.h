// A document's place gun: imported items waiting to be placed.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// On the document's root object. The items are page items of the document
// that are on no spread (kGraphicPageItemBoss or kTextFrameBoss). Persistent;
// changes are undoable. Main thread only.
class VCHOST_API IPlaceGun : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPLACEGUN;

  // First operation, the document's selection test for placing: true while
  // the gun holds items still to be placed, so that a place by script does
  // not replace the selection; false when it is empty.
  virtual bool16 IsLoaded() const = 0;
  // The first item the gun holds (the one placing takes next); kInvalidUID
  // when it is empty.
  virtual UID GetFirstItem() const = 0;
  virtual int32 GetItemCount() const = 0;
  // kInvalidUID when `index` is out of range.
  virtual UID GetNthItem(int32 index) const = 0;
  // Loads `item` behind the items the gun holds (`atEnd` true) or in front
  // of them, so that it is placed next. An item loaded already is moved.
  virtual void LoadItem(UID item, bool16 atEnd) = 0;
  // Takes `item` out of the gun (the item itself stays); kFailure when the
  // gun does not hold it.
  virtual ErrorCode UnloadItem(UID item) = 0;
};
