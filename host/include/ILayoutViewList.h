// The session's layout views: one per open document that has been shown.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

class IDataBase;
class ILayoutView;

// On the session boss. A view closes with its document. Main thread only.
class VCHOST_API ILayoutViewList : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYOUTVIEWLIST;

  // The layout view of `document`, opened on first use (its current spread
  // the first, zoom 1): a counted reference, or null when `document` is no
  // open document.
  virtual ILayoutView* QueryLayoutView(IDataBase* document) = 0;
  // The view of `document` if one is open (counted), else null; opens none.
  virtual ILayoutView* QueryOpenLayoutView(const IDataBase* document) const = 0;
  virtual int32 GetViewCount() const = 0;
};
