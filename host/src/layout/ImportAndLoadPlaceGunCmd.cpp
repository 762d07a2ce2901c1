// The host's place-gun import: imports a URI into a page item and loads the
// item into the document's place gun.
#include <vector>

#include "Command.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "IImportResourceCmdData.h"
#include "IPlaceGun.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
#include "PlugIn.h"
#include "layout/ContentImport.h"
#include "layout/ImportedItem.h"
#include "layout/LayoutTree.h"

namespace host {

// Data: IImportResourceCmdData (what to import; it receives what was made),
// IID_IAPPENDTOPLACEGUNBOOLDATA (kTrue: the item joins the gun behind what
// it holds; kFalse: in front, so that it is placed next) and IBoolData
// (kTrue: fit a frame the item is later put into to the item's size; read by
// whoever places the item, IPlaceUtils::PlaceItemInFrame). The item is a
// graphic frame (a text frame for plain text) of the session's item size, on
// no spread. One undo step; a failure (content that cannot be fetched or
// read, import options other than 0) sets the global error code with a
// message and leaves the document as it was. Main thread only.
class ImportAndLoadPlaceGunCmd : public Command {
 public:
  explicit ImportAndLoadPlaceGunCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void SetUpTarget() override {
    InterfacePtr<IImportResourceCmdData> data(this, UseDefaultIID());
    SetTarget(data ? data->GetDataBase() : nullptr);
  }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<IImportResourceCmdData> data(this, UseDefaultIID());
    IDataBase* document = data ? data->GetDataBase() : nullptr;
    InterfacePtr<IPlaceGun> gun(document, document == nullptr ? kInvalidUID : document->GetRootUID(), UseDefaultIID());
    if (!gun) return Fail("the document has no place gun");
    if (data->GetOptions() != 0) return Fail("unknown import options " + std::to_string(data->GetOptions()));
    ImportedContent content;
    if (!ContentImport::Import(document, data->GetURI(), content)) return;
    if (data->GetReplaceLoaded()) UnloadUnplaced(document, *gun);
    const double side = ImportedItem::ItemSide();
    UID link = kInvalidUID;
    const UID item = ImportedItem::Make(document, content, PMRect(0, 0, side, side), link);
    if (item == kInvalidUID) return;
    InterfacePtr<IBoolData> append(this, IID_IAPPENDTOPLACEGUNBOOLDATA);
    gun->LoadItem(item, append && append->Get() ? kTrue : kFalse);
    data->SetImported(content.resource, item);
  }

  PMString* CreateName() override { return new PMString("Place"); }

 private:
  static void Fail(const std::string& message) {
    const PMString text(message);
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
  }

  // Items loaded and not placed go; placed ones stay where they are.
  static void UnloadUnplaced(IDataBase* document, IPlaceGun& gun) {
    std::vector<UID> loaded;
    for (int32 index = 0; index < gun.GetItemCount(); ++index) loaded.push_back(gun.GetNthItem(index));
    for (UID item : loaded) {
      if (LayoutTree::SpreadOfItem(document, item) == kInvalidUID) LayoutTree::DeleteItem(document, item);
    }
  }
};

CREATE_PMINTERFACE(ImportAndLoadPlaceGunCmd, kImportAndLoadPlaceGunCmdImpl.Get());

}  // namespace host
