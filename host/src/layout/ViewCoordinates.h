// The coordinate systems of a layout view: window (the view's own), the
// pasteboard, and the spreads' (the view's layout coordinates are its current
// spread's). Main thread only.
#pragma once

#include "IDataBase.h"
#include "PMPoint.h"

class ILayoutView;

namespace host {

class ViewCoordinates {
 public:
  // The view's current spread; kInvalidUID when it has none.
  static UID CurrentSpread(const ILayoutView* view);
  static PMPoint WindowToPasteboard(const ILayoutView* view, const PMPoint& window);
  static PMPoint PasteboardToWindow(const ILayoutView* view, const PMPoint& pasteboard);
  // Layout coordinates of a view without a current spread are pasteboard coordinates.
  static PMPoint LayoutToPasteboard(const ILayoutView* view, const PMPoint& layout);
  static PMPoint PasteboardToLayout(const ILayoutView* view, const PMPoint& pasteboard);
  static PMPoint PasteboardToSpread(IDataBase* document, UID spread, const PMPoint& pasteboard);
  static PMPoint SpreadToPasteboard(IDataBase* document, UID spread, const PMPoint& point);
};

}  // namespace host
