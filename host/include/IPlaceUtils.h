// Place utilities: putting a place-gun item into a frame, and unloading
// what has been placed from the gun.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "UIDList.h"

class IDataBase;
class IPlaceGun;

// On the utilities boss (UtilsBoss::QueryUtils). Changes are undoable when
// made inside a command. Main thread only.
class VCHOST_API IPlaceUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IPLACEUTILS;

  // Puts the content of `item` (a graphic item loaded in the place gun of
  // `database`) into graphic frame `frame` (IFramePlacement::TakeItem), so
  // the item leaves the gun and is deleted. With `fitFrameToContent` the
  // frame takes the item's size (keeping its top-left corner), else it keeps
  // its own. Appends the frame to `placed`. kFailure, nothing changed, when
  // `frame` is no graphic frame on a spread, or `item` is not in the gun.
  virtual ErrorCode PlaceItemInFrame(IDataBase* database, UID frame, UID item, bool16 fitFrameToContent,
                                     UIDList& placed) = 0;
  // Takes out of `gun` the items that have been placed since they were
  // loaded (they are on a spread now), from the front, at most `count` of
  // them (0: all). kFailure, nothing changed, when the first item the gun
  // holds has not been placed (or the gun is empty or null).
  virtual ErrorCode UnloadPlacedItems(IPlaceGun* gun, int32 count) = 0;
};
