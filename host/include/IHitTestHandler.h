// Whether a point hits a page item.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMPoint.h"

// On every page item a layout hit test can find (frames and groups). Main
// thread only.
class VCHOST_API IHitTestHandler : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IHITTESTHANDLER;

  // `point` is in the coordinates of the item's spread; `flags` are those of
  // ILayoutHitTest. With kHitInteriors any point inside the item's bounds
  // hits; without it only points within `tolerance` points of its edges do.
  virtual bool16 HitTest(const PMPoint& point, double tolerance, uint32 flags) const = 0;
};
