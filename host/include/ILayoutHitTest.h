// Hit testing of a layout view: the page item under a point.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMPoint.h"

// On kLayoutViewBoss. Main thread only.
class VCHOST_API ILayoutHitTest : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYOUTHITTEST;

  enum Flags : uint32 {
    kHitInteriors = 0x001,         // a point anywhere inside an item hits it, not only near its edges
    kHitPasteboardItems = 0x100,   // items lying wholly on the pasteboard can be hit too
  };
  struct Parameters {
    uint32 flags = 0;
  };

  // The topmost page item under `point` (the view's layout coordinates, see
  // ILayoutViewUtils) that carries `iid` (IHitTestHandler for any item),
  // queried for `iid`: a counted reference, or null when nothing is hit.
  // Every spread of the view is searched, its layers from the top, each
  // layer's items from the front. `tolerance` (points, at least 0) widens
  // every item's edges.
  virtual IPMUnknown* QueryHitItem(const PMPoint& point, PMIID iid, const Parameters& parameters,
                                   double tolerance) const = 0;
};
