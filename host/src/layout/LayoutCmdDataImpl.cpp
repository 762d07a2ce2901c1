// The host's ILayoutCmdData: a layout view's document and control data.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// Holds one reference to the layout control data. Not persistent. Main thread only.
class LayoutCmdDataImpl : public CPMUnknown<ILayoutCmdData> {
 public:
  explicit LayoutCmdDataImpl(IPMUnknown* boss) : CPMUnknown<ILayoutCmdData>(boss) {}

  void Set(IDataBase* document, ILayoutControlData* layout) override {
    document_ = document;
    if (layout != nullptr) layout->AddRef();
    layout_.reset(layout);
  }
  IDataBase* GetDataBase() const override { return document_; }
  ILayoutControlData* GetLayoutControlData() const override { return layout_.get(); }

 private:
  IDataBase* document_ = nullptr;  // not owned; the document outlives the command
  InterfacePtr<ILayoutControlData> layout_;
};

CREATE_PMINTERFACE(LayoutCmdDataImpl, kLayoutCmdDataImpl.Get());

}  // namespace host
