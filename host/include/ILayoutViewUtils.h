// Coordinate conversion of layout views.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMPoint.h"
#include "UIDRef.h"

class ILayoutView;

// A view's layout coordinates are those of its current spread
// (ILayoutControlData::GetSpreadRef): the same window point gives other
// layout coordinates once another spread is current. On the utilities boss
// (UtilsBoss::QueryUtils). Stateless; main thread only.
class VCHOST_API ILayoutViewUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYOUTVIEWUTILS;

  // A window point (a drag's mouse location) in the view's layout coordinates.
  // A view without a current spread answers the pasteboard point.
  virtual PMPoint ConvertWindowToLayout(const ILayoutView* view, const PMPoint& window) const = 0;
  // The inverse of ConvertWindowToLayout.
  virtual PMPoint ConvertLayoutToWindow(const ILayoutView* view, const PMPoint& layout) const = 0;
  // The window point that shows `point`, given in the coordinates of
  // `spread` (any spread of the view's document, current or not; anything
  // else is taken as the current spread).
  virtual PMPoint ConvertSpreadToWindow(const ILayoutView* view, const UIDRef& spread, const PMPoint& point) const = 0;
};
