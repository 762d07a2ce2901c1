// The host's ILayoutControlData on layout views.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IDocument.h"
#include "ILayoutControlData.h"
#include "ILayoutView.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

// The current spread; the document is the view's. A spread removed since it
// was made current (undo of its creation) makes the first spread current
// again. Not persistent. Main thread only.
class LayoutControlDataImpl : public CPMUnknown<ILayoutControlData> {
 public:
  explicit LayoutControlDataImpl(IPMUnknown* boss) : CPMUnknown<ILayoutControlData>(boss) {}

  IDataBase* GetDataBase() const override {
    InterfacePtr<ILayoutView> view(this, UseDefaultIID());
    return view ? view->GetDataBase() : nullptr;
  }

  IDocument* GetDocument() const override {
    IDataBase* database = GetDataBase();
    if (database == nullptr) return nullptr;
    // The document keeps its interfaces while it is open; the reference is
    // given back at once, as the contract hands out an uncounted pointer.
    InterfacePtr<IDocument> document(database, database->GetRootUID(), UseDefaultIID());
    return document.get();
  }

  UIDRef GetSpreadRef() const override {
    IDataBase* database = GetDataBase();
    if (database == nullptr) return kInvalidUIDRef;
    if (LayoutTree::SpreadIndex(database, spread_) >= 0) return UIDRef(database, spread_);
    const UID first = LayoutTree::NthSpread(database, 0);
    return first == kInvalidUID ? kInvalidUIDRef : UIDRef(database, first);
  }

  void SetSpreadRef(const UIDRef& spread) override {
    IDataBase* database = GetDataBase();
    if (database == nullptr || spread.GetDataBase() != database || LayoutTree::SpreadIndex(database, spread.GetUID()) < 0)
      return;
    spread_ = spread.GetUID();
  }

  UIDRef GetTargetLayerRef() const override {
    const UIDRef spread = GetSpreadRef();
    const UID layer = LayoutTree::TargetLayer(spread.GetDataBase(), spread.GetUID());
    return layer == kInvalidUID ? kInvalidUIDRef : UIDRef(spread.GetDataBase(), layer);
  }

 private:
  UID spread_ = kInvalidUID;
};

CREATE_PMINTERFACE(LayoutControlDataImpl, kLayoutControlDataImpl.Get());

}  // namespace host
