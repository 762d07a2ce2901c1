// A layout view: a window onto a document's pasteboard.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMPoint.h"

class IDataBase;

// On kLayoutViewBoss, which also carries the view's ILayoutControlData and
// ILayoutHitTest; opened through ILayoutViewList. Window coordinates are the
// view's own (the mouse location of a drag); a window point w shows the
// pasteboard point scroll + w / zoom. Not persistent. Main thread only.
class VCHOST_API ILayoutView : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYOUTVIEW;

  // The document shown; null once it has been closed.
  virtual IDataBase* GetDataBase() const = 0;
  // 1 shows a point as one window unit; a new view starts at 1.
  virtual double GetZoom() const = 0;
  // Ignored unless 0.05 <= zoom <= 40.
  virtual void SetZoom(double zoom) = 0;
  // The pasteboard point at the window's top-left corner; a new view starts
  // at the origin of the document's first spread.
  virtual PMPoint GetScrollPosition() const = 0;
  virtual void SetScrollPosition(const PMPoint& pasteboardPoint) = 0;
};
