// The host's ISelectionManager on layout views.
#include <algorithm>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IDataBase.h"
#include "ILayoutView.h"
#include "ISelectionManager.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// The text selection: a text frame of the view's document and a range in its
// story. Not persistent. Main thread only.
class SelectionManagerImpl : public CPMUnknown<ISelectionManager> {
 public:
  explicit SelectionManagerImpl(IPMUnknown* boss) : CPMUnknown<ISelectionManager>(boss) {}

  bool16 SelectionExists() const override {
    UIDRef frame;
    int32 start = 0;
    int32 end = 0;
    return GetTextSelection(frame, start, end);
  }

  // With a story of length 10, (-1, -1) puts the caret at 10 and (3, -1) selects 3 to 10, while
  // (-1, 5) fails because only `end` may be -1 by itself. The members are written after the
  // checks, so a failed call keeps the previous selection.
  ErrorCode SelectText(const UIDRef& textFrame, int32 start, int32 end) override {
    InterfacePtr<ITextModel> model = QueryStory(textFrame);
    if (!model) return kFailure;
    const int32 length = model->GetLength();
    if (start == -1 && end == -1) start = length;
    if (end == -1) end = length;
    if (start < 0 || end < start || end > length) return kFailure;
    frame_ = textFrame.GetUID();
    start_ = start;
    end_ = end;
    return kSuccess;
  }

  void DeselectAll() override { frame_ = kInvalidUID; }

  // The story may have changed since SelectText, so frame and range are checked again here. A
  // stored 4 to 9 in a text now 6 long comes back as 4 to 6; the members keep the old numbers. The
  // arguments are left untouched when the result is kFalse.
  bool16 GetTextSelection(UIDRef& textFrame, int32& start, int32& end) const override {
    if (frame_ == kInvalidUID) return kFalse;
    const UIDRef frame(Document(), frame_);
    InterfacePtr<ITextModel> model = QueryStory(frame);
    if (!model) return kFalse;
    const int32 length = model->GetLength();
    textFrame = frame;
    start = std::min(start_, length);
    end = std::min(end_, length);
    return kTrue;
  }

 private:
  // The view is another interface of the object this manager sits on, so the document is asked for
  // when needed and not stored.
  IDataBase* Document() const {
    InterfacePtr<ILayoutView> view(this, UseDefaultIID());
    return view ? view->GetDataBase() : nullptr;
  }

  // The story of `textFrame` when it is a text frame of the view's document.
  InterfacePtr<ITextModel> QueryStory(const UIDRef& textFrame) const {
    IDataBase* document = Document();
    if (document == nullptr || textFrame.GetDataBase() != document ||
        document->GetClass(textFrame.GetUID()) != kTextFrameBoss)
      return {};
    InterfacePtr<ITextFrame> frame(textFrame, UseDefaultIID());
    return frame ? InterfacePtr<ITextModel>(document, frame->GetStory(), UseDefaultIID()) : InterfacePtr<ITextModel>();
  }

  // kInvalidUID means no selection; start_ and end_ have no meaning then, which is why DeselectAll
  // leaves them.
  UID frame_ = kInvalidUID;
  int32 start_ = 0;
  int32 end_ = 0;
};

CREATE_PMINTERFACE(SelectionManagerImpl, kSelectionManagerImpl.Get());

}  // namespace host
