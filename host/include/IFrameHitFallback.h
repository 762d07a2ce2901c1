// What a page item that is no frame (a group) offers a hit test instead:
// the frame under a point among its members.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMPoint.h"

class IFramePlacement;
class ILayoutView;

// On kGroupItemBoss. Main thread only.
class VCHOST_API IFrameHitFallback : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IFRAMEHITFALLBACK;

  // The frame of the topmost member under `point` (the view's layout
  // coordinates, see ILayoutViewUtils), counted, or null. `auxiliary`
  // receives a counted reference to the object the frame was reached
  // through (the group itself) when a frame is returned, else null; the
  // caller releases both.
  virtual IFramePlacement* QueryFrameAt(const PMPoint& point, const ILayoutView* view,
                                        IPMUnknown** auxiliary) const = 0;
};
