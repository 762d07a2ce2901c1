// The host's ILayoutViewUtils on the utilities boss.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ILayoutView.h"
#include "ILayoutViewUtils.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"
#include "layout/ViewCoordinates.h"

namespace host {

// Stateless. Main thread only.
class LayoutViewUtilsImpl : public CPMUnknown<ILayoutViewUtils> {
 public:
  explicit LayoutViewUtilsImpl(IPMUnknown* boss) : CPMUnknown<ILayoutViewUtils>(boss) {}

  // Both directions go through pasteboard coordinates, the space the window and layout conversions
  // share. The order of the two steps matters, as each takes the other's output.
  PMPoint ConvertWindowToLayout(const ILayoutView* view, const PMPoint& window) const override {
    return ViewCoordinates::PasteboardToLayout(view, ViewCoordinates::WindowToPasteboard(view, window));
  }

  PMPoint ConvertLayoutToWindow(const ILayoutView* view, const PMPoint& layout) const override {
    return ViewCoordinates::PasteboardToWindow(view, ViewCoordinates::LayoutToPasteboard(view, layout));
  }

  PMPoint ConvertSpreadToWindow(const ILayoutView* view, const UIDRef& spread, const PMPoint& point) const override {
    IDataBase* document = view == nullptr ? nullptr : view->GetDataBase();
    // Without an open document, or when the spread belongs to another database or is not in this
    // document's list, the point is read as layout coordinates instead. The null test comes first
    // so that a spread reference without a database cannot match a view without a document.
    if (document == nullptr || spread.GetDataBase() != document || LayoutTree::SpreadIndex(document, spread.GetUID()) < 0)
      return ConvertLayoutToWindow(view, point);
    return ViewCoordinates::PasteboardToWindow(view,
                                               ViewCoordinates::SpreadToPasteboard(document, spread.GetUID(), point));
  }
};

CREATE_PMINTERFACE(LayoutViewUtilsImpl, kLayoutViewUtilsImpl.Get());

}  // namespace host
