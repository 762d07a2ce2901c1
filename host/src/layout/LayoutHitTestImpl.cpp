// The host's ILayoutHitTest on layout views.
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IGeometry.h"
#include "IHitTestHandler.h"
#include "ILayoutHitTest.h"
#include "ILayoutView.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"
#include "layout/ViewCoordinates.h"

namespace host {

// Stateless: the tree is searched at each call. Main thread only.
class LayoutHitTestImpl : public CPMUnknown<ILayoutHitTest> {
 public:
  explicit LayoutHitTestImpl(IPMUnknown* boss) : CPMUnknown<ILayoutHitTest>(boss) {}

  // Only items lying directly on a layer are answered, so a hit on a member of a group yields the
  // group; GroupHitFallbackImpl then finds the frame inside. A result carries a reference that the
  // caller has to release.
  IPMUnknown* QueryHitItem(const PMPoint& point, PMIID iid, const Parameters& parameters,
                           double tolerance) const override {
    InterfacePtr<ILayoutView> view(this, UseDefaultIID());
    IDataBase* document = view ? view->GetDataBase() : nullptr;
    InterfacePtr<ISpreadList> spreads(document, document == nullptr ? kInvalidUID : document->GetRootUID(),
                                      UseDefaultIID());
    if (!spreads) return nullptr;
    // The pasteboard point is the same for all spreads and is worked out once; the loop converts
    // it into each spread's own coordinates.
    const PMPoint pasteboard = ViewCoordinates::LayoutToPasteboard(view, point);
    const double margin = tolerance < 0 ? 0 : tolerance;
    // Later spreads lie below earlier ones; an item reaching into the next
    // spread's band is drawn under that spread's items.
    for (int32 index = spreads->GetSpreadCount() - 1; index >= 0; --index) {
      const UID spread = spreads->GetNthSpreadUID(index);
      const PMPoint inSpread = ViewCoordinates::PasteboardToSpread(document, spread, pasteboard);
      if (IPMUnknown* hit = QueryHitOnSpread(document, spread, inSpread, iid, parameters.flags, margin)) return hit;
    }
    return nullptr;
  }

 private:
  static IPMUnknown* QueryHitOnSpread(IDataBase* document, UID spread, const PMPoint& point, PMIID iid, uint32 flags,
                                      double tolerance) {
    InterfacePtr<ISpread> spreadData(document, spread, UseDefaultIID());
    if (!spreadData) return nullptr;
    // Both lists run from back to front, so walking layers and then items in reverse meets the
    // frontmost item first.
    const std::vector<UID> layers = LayoutTree::Children(document, spread);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
      // ItemsOf gives an empty list for a child that is not a spread layer, so such a child is
      // skipped.
      const std::vector<UID> items = LayoutTree::ItemsOf(document, *layer);
      for (auto item = items.rbegin(); item != items.rend(); ++item) {
        InterfacePtr<IHitTestHandler> handler(document, *item, UseDefaultIID());
        if (!handler || !handler->HitTest(point, tolerance, flags)) continue;
        // Without kHitPasteboardItems, an item that belongs to no page is passed over and one
        // behind it can still be hit.
        if ((flags & kHitPasteboardItems) == 0 && LayoutTree::PageOfItem(document, *item) == kInvalidUID) continue;
        // An item lacking the requested interface does not block the search either; the next hit
        // item behind it is asked.
        InterfacePtr<IPMUnknown> wanted(handler, iid);
        if (wanted) return wanted.forget();
      }
    }
    return nullptr;
  }
};

CREATE_PMINTERFACE(LayoutHitTestImpl, kLayoutHitTestImpl.Get());

}  // namespace host
