// The host's ILayoutUtils on the utilities boss.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ILayoutUtils.h"
#include "ILayoutView.h"
#include "ISpread.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/Pasteboard.h"
#include "layout/ViewCoordinates.h"

namespace host {

// Stateless. Main thread only.
class LayoutUtilsImpl : public CPMUnknown<ILayoutUtils> {
 public:
  explicit LayoutUtilsImpl(IPMUnknown* boss) : CPMUnknown<ILayoutUtils>(boss) {}

  // The returned spread carries a reference the caller must release. Null comes back without a
  // view, or once the view's document has been withdrawn at closing.
  ISpread* QuerySpreadAtPoint(const ILayoutView* view, const PMPoint& point) const override {
    IDataBase* document = view == nullptr ? nullptr : view->GetDataBase();
    if (document == nullptr) return nullptr;
    // The point arrives in layout coordinates, but the hit test works on the pasteboard, so it is
    // converted first.
    const UID spread = Pasteboard::SpreadAt(document, ViewCoordinates::LayoutToPasteboard(view, point));
    InterfacePtr<ISpread> found(document, spread, UseDefaultIID());
    // Hands the reference over to the caller instead of releasing it on return.
    return found.forget();
  }
};

CREATE_PMINTERFACE(LayoutUtilsImpl, kLayoutUtilsImpl.Get());

}  // namespace host
