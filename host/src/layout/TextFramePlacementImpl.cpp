// The host's IFramePlacement on text frames.
#include "LayoutIDs.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/FramePlacement.h"
#include "layout/LayoutTree.h"

namespace host {

// A text frame shows its story; content goes into it at a text selection
// (the host's import provider), never in place of the story. Main thread only.
class TextFramePlacementImpl : public FramePlacement {
 public:
  explicit TextFramePlacementImpl(IPMUnknown* boss) : FramePlacement(boss) {}

  bool16 AcceptsContent(bool16 replacing) const override { return replacing ? kFalse : kTrue; }
  UID GetContentLink() const override { return kInvalidUID; }

  bool16 IsEmpty() const override {
    InterfacePtr<ITextModel> model(DataBase(), GetStory(), UseDefaultIID());
    return !model || model->GetLength() == 0 ? kTrue : kFalse;
  }

  ErrorCode TakeItem(const UIDRef&) override { return kFailure; }

  ErrorCode ClearContent() override {
    IDataBase* database = DataBase();
    const UID story = GetStory();
    InterfacePtr<ITextModel> model(database, story, UseDefaultIID());
    if (!model) return kSuccess;
    UIDList anchored(database);
    if (model->DeleteText(0, model->GetLength(), anchored) != kSuccess) return kFailure;
    for (UID item : anchored.UIDs()) LayoutTree::DeleteItem(database, item);
    LayoutTree::DeleteLinksOf(database, story);
    return kSuccess;
  }

  UID GetStory() const override {
    InterfacePtr<ITextFrame> frame(this, UseDefaultIID());
    return frame ? frame->GetStory() : kInvalidUID;
  }

  int32 GetFrameKind() const override { return kTextFrame; }
};

CREATE_PMINTERFACE(TextFramePlacementImpl, kTextFramePlacementImpl.Get());

}  // namespace host
