// The host's IHitTestHandler on frames and groups.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IGeometry.h"
#include "IHitTestHandler.h"
#include "ILayoutHitTest.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

namespace {

// A group is hit where one of its members is; groups nest at most this deep
// for the test, so a damaged document cannot make it loop.
constexpr int32 kMaximumNesting = 16;

bool HitsBounds(const PMRect& bounds, const PMPoint& point, double tolerance, uint32 flags) {
  if (!bounds.Grown(tolerance).Contains(point)) return false;
  if ((flags & ILayoutHitTest::kHitInteriors) != 0) return true;
  const PMRect inner = bounds.Grown(-tolerance);
  // Strictly inside the inner rectangle is away from every edge.
  const bool awayFromEdges = !inner.IsEmpty() && point.X() > inner.Left() && point.X() < inner.Right() &&
                             point.Y() > inner.Top() && point.Y() < inner.Bottom();
  return !awayFromEdges;
}

bool HitsItem(IDataBase* document, UID item, const PMPoint& point, double tolerance, uint32 flags, int32 depth) {
  if (document->GetClass(item) == kGroupItemBoss) {
    if (depth >= kMaximumNesting) return false;
    for (UID member : LayoutTree::Children(document, item)) {
      if (HitsItem(document, member, point, tolerance, flags, depth + 1)) return true;
    }
    return false;
  }
  InterfacePtr<IGeometry> geometry(document, item, UseDefaultIID());
  return geometry && HitsBounds(geometry->GetBounds(), point, tolerance, flags);
}

}  // namespace

// Stateless: a frame is hit within its bounds, a group where a member is.
// Main thread only.
class HitTestHandlerImpl : public CPMUnknown<IHitTestHandler> {
 public:
  explicit HitTestHandlerImpl(IPMUnknown* boss) : CPMUnknown<IHitTestHandler>(boss) {}

  bool16 HitTest(const PMPoint& point, double tolerance, uint32 flags) const override {
    IDataBase* document = ::GetDataBase(this);
    if (document == nullptr) return kFalse;
    return HitsItem(document, ::GetUID(this), point, tolerance < 0 ? 0 : tolerance, flags, 0) ? kTrue : kFalse;
  }
};

CREATE_PMINTERFACE(HitTestHandlerImpl, kHitTestHandlerImpl.Get());

}  // namespace host
