/*
 * Converts points between window, pasteboard and spread coordinates. Window conversions use the
 * view's scroll position and zoom; spread conversions shift by the spread's origin on the
 * pasteboard. Layout conversions first look up the view's current spread and then use the spread
 * ones. Going from window to layout therefore takes two steps, through the pasteboard.
 */
#include "layout/ViewCoordinates.h"

#include "LayoutIDs.h"
#include "ILayoutControlData.h"
#include "ILayoutView.h"
#include "InterfacePtr.h"
#include "layout/Pasteboard.h"

namespace host {

UID ViewCoordinates::CurrentSpread(const ILayoutView* view) {
  InterfacePtr<ILayoutControlData> control(view, UseDefaultIID());
  return control ? control->GetSpreadRef().GetUID() : kInvalidUID;
}

PMPoint ViewCoordinates::WindowToPasteboard(const ILayoutView* view, const PMPoint& window) {
  if (view == nullptr) return window;
  const PMPoint scroll = view->GetScrollPosition();
  const double zoom = view->GetZoom();
  // The scroll position is the pasteboard point at the window's origin. With scroll (100, 50) and
  // zoom 2, window point (40, 20) becomes (120, 60).
  return PMPoint(scroll.X() + window.X() / zoom, scroll.Y() + window.Y() / zoom);
}

PMPoint ViewCoordinates::PasteboardToWindow(const ILayoutView* view, const PMPoint& pasteboard) {
  if (view == nullptr) return pasteboard;
  const PMPoint scroll = view->GetScrollPosition();
  const double zoom = view->GetZoom();
  // Exact inverse of WindowToPasteboard: the scroll comes off before the zoom is applied, so (120,
  // 60) gives (40, 20) again.
  return PMPoint((pasteboard.X() - scroll.X()) * zoom, (pasteboard.Y() - scroll.Y()) * zoom);
}

PMPoint ViewCoordinates::LayoutToPasteboard(const ILayoutView* view, const PMPoint& layout) {
  const UID spread = CurrentSpread(view);
  if (spread == kInvalidUID) return layout;
  // The view is used only once a current spread has been found.
  return SpreadToPasteboard(view->GetDataBase(), spread, layout);
}

PMPoint ViewCoordinates::PasteboardToLayout(const ILayoutView* view, const PMPoint& pasteboard) {
  const UID spread = CurrentSpread(view);
  if (spread == kInvalidUID) return pasteboard;
  return PasteboardToSpread(view->GetDataBase(), spread, pasteboard);
}

PMPoint ViewCoordinates::PasteboardToSpread(IDataBase* document, UID spread, const PMPoint& pasteboard) {
  const PMPoint origin = Pasteboard::SpreadOrigin(document, spread);
  return PMPoint(pasteboard.X() - origin.X(), pasteboard.Y() - origin.Y());
}

PMPoint ViewCoordinates::SpreadToPasteboard(IDataBase* document, UID spread, const PMPoint& point) {
  const PMPoint origin = Pasteboard::SpreadOrigin(document, spread);
  return PMPoint(point.X() + origin.X(), point.Y() + origin.Y());
}

}  // namespace host
