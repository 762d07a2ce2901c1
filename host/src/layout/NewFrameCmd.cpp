// Makes a graphic or a text frame on a spread layer.
#include "LayoutIDs.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "INewFrameCmdData.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

// Data: INewFrameCmdData, which receives the new frame. The frame goes on
// top of its layer; a graphic frame starts empty, a text frame with its
// story holding the data's text. It fails with kFailure and a message,
// changing nothing, for a layer that is no spread layer, empty bounds, an
// unknown kind or text holding the anchor character. One undo step. Main
// thread only.
class NewFrameCmd : public Command {
 public:
  explicit NewFrameCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void SetUpTarget() override {
    InterfacePtr<INewFrameCmdData> data(this, UseDefaultIID());
    SetTarget(data ? data->GetSpreadLayer().GetDataBase() : nullptr);
  }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<INewFrameCmdData> data(this, UseDefaultIID());
    if (!data) return Fail("the frame command has no data");
    const UIDRef layer = data->GetSpreadLayer();
    IDataBase* document = layer.GetDataBase();
    if (document == nullptr || document->GetClass(layer.GetUID()) != kSpreadLayerBoss)
      return Fail("the frame's layer is no spread layer");
    if (data->GetBounds().IsEmpty()) return Fail("the frame's width and height must be positive");
    const WideString& text = data->GetText();
    UID frame = kInvalidUID;
    switch (data->GetKind()) {
      case IFramePlacement::kGraphicFrame:
        frame = LayoutTree::NewGraphicFrame(document, data->GetBounds(), kInvalidUID);
        break;
      case IFramePlacement::kTextFrame:
        if (text.u16().find(ITextModel::kAnchorCharacter) != std::u16string::npos)
          return Fail("a story's text cannot hold U+FFFC");
        frame = LayoutTree::NewTextFrame(document, data->GetBounds(), text);
        break;
      default:
        return Fail("unknown frame kind " + std::to_string(static_cast<int32>(data->GetKind())));
    }
    if (frame == kInvalidUID || !LayoutTree::Attach(document, layer.GetUID(), frame))
      return Fail("the frame could not be made");
    data->SetFrame(frame);
  }

  PMString* CreateName() override { return new PMString("New Frame"); }

 private:
  static void Fail(const std::string& message) {
    const PMString text(message);
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
  }
};

CREATE_PMINTERFACE(NewFrameCmd, kNewFrameCmdImpl.Get());

}  // namespace host
