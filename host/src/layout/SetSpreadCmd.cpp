// The host's set-spread command: makes a spread the current spread of a layout view.
#include "LayoutIDs.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

// Data: ILayoutCmdData (the document and the view's control data); item
// list: the spread. The current spread is the view's, not the document's,
// so the command changes nothing that undo would take back. It fails with
// kFailure, changing nothing, when the data is missing, the view shows
// another document or the item is no spread of it. Main thread only.
class SetSpreadCmd : public Command {
 public:
  explicit SetSpreadCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kUndoNotRequired); }

 protected:
  void SetUpTarget() override {
    InterfacePtr<ILayoutCmdData> data(this, UseDefaultIID());
    SetTarget(data ? data->GetDataBase() : GetItemList()->GetDataBase());
  }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<ILayoutCmdData> data(this, UseDefaultIID());
    ILayoutControlData* layout = data ? data->GetLayoutControlData() : nullptr;
    const UIDList* items = GetItemList();
    IDataBase* document = data ? data->GetDataBase() : nullptr;
    if (layout == nullptr || document == nullptr || layout->GetDataBase() != document || items->Length() != 1 ||
        items->GetDataBase() != document || LayoutTree::SpreadIndex(document, (*items)[0]) < 0) {
      const PMString message("the spread cannot be made current");
      return ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
    }
    layout->SetSpreadRef(items->GetRef(0));
  }

  PMString* CreateName() override { return new PMString("Set Spread"); }
};

CREATE_PMINTERFACE(SetSpreadCmd, kSetSpreadCmdImpl.Get());

}  // namespace host
