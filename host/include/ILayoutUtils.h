// Layout utilities: the spread of a layout view at a point.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMPoint.h"

class ILayoutView;
class ISpread;

// On the utilities boss (UtilsBoss::QueryUtils). Stateless; main thread only.
class VCHOST_API ILayoutUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYOUTUTILS;

  // The spread whose part of the pasteboard (ISpread::GetPasteboardBounds)
  // holds `point`, given in the view's layout coordinates (the current
  // spread's, see ILayoutViewUtils): a counted reference, or null when the
  // point lies beyond every spread or the view has no document.
  virtual ISpread* QuerySpreadAtPoint(const ILayoutView* view, const PMPoint& point) const = 0;
};
