// The host's ILayoutView on layout views.
#pragma once

#include "CPMUnknown.h"
#include "ILayoutView.h"

namespace host {

// Holds the document until it closes (ILayoutViewList closes the view
// first); zoom and scroll position. Not persistent. Main thread only.
class LayoutViewImpl : public CPMUnknown<ILayoutView> {
 public:
  explicit LayoutViewImpl(IPMUnknown* boss) : CPMUnknown<ILayoutView>(boss) {}

  IDataBase* GetDataBase() const override { return document_; }
  double GetZoom() const override { return zoom_; }
  void SetZoom(double zoom) override {
    if (zoom >= 0.05 && zoom <= 40) zoom_ = zoom;
  }
  PMPoint GetScrollPosition() const override { return scroll_; }
  void SetScrollPosition(const PMPoint& pasteboardPoint) override { scroll_ = pasteboardPoint; }

  // Called by the view list: when the view opens, and with null when its document closes.
  void Show(IDataBase* document) { document_ = document; }

 private:
  IDataBase* document_ = nullptr;  // not owned; the view list detaches the view before the document closes
  double zoom_ = 1;
  PMPoint scroll_;
};

}  // namespace host
