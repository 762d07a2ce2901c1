// The session's layout views.
#pragma once

#include <vector>

#include "CPMUnknown.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "InterfacePtr.h"

namespace host {

// Non-persistent, on the session boss. Holds one reference to each open
// view; a view's document is withdrawn (CloseViewsOf) before the document
// closes. Main thread only.
class LayoutViewListImpl : public CPMUnknown<ILayoutViewList> {
 public:
  explicit LayoutViewListImpl(IPMUnknown* boss) : CPMUnknown<ILayoutViewList>(boss) {}

  ILayoutView* QueryLayoutView(IDataBase* document) override;
  ILayoutView* QueryOpenLayoutView(const IDataBase* document) const override;
  int32 GetViewCount() const override { return static_cast<int32>(views_.size()); }

  // Closes the view of `document`, which is closing.
  void CloseViewsOf(const IDataBase* document);

 private:
  std::vector<InterfacePtr<ILayoutView>> views_;
};

// The session's view list closes the views of `document`, which is closing.
void CloseLayoutViewsOf(IPMUnknown* sessionBoss, IDataBase* document);

}  // namespace host
