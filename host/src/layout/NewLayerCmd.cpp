// Adds a layer to a document.
#include "LayoutIDs.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "ILayerList.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

// Target: the document (SetTarget); IStringData: the layer's name (empty:
// "Layer N"). The new layer goes on top, gets its spread layer on every
// spread and becomes the active layer. One undo step. Main thread only.
class NewLayerCmd : public Command {
 public:
  explicit NewLayerCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    IDataBase* document = GetTargetDataBase();
    InterfacePtr<IStringData> name(this, UseDefaultIID());
    InterfacePtr<ILayerList> layers(document, document == nullptr ? kInvalidUID : document->GetRootUID(),
                                    UseDefaultIID());
    if (!layers || LayoutTree::EnsureFirstPage(document) == kInvalidUID) return Fail();
    WideString text = name ? name->GetString().GetWideString() : WideString();
    if (text.IsEmpty()) text = WideString("Layer " + std::to_string(layers->GetLayerCount() + 1));
    const UID layer = LayoutTree::NewLayer(document, text);
    if (layer == kInvalidUID) return Fail();
    layers->SetActiveLayer(layer);
  }

  PMString* CreateName() override { return new PMString("New Layer"); }

 private:
  static void Fail() {
    const PMString message("the layer could not be made");
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
  }
};

CREATE_PMINTERFACE(NewLayerCmd, kNewLayerCmdImpl.Get());

}  // namespace host
