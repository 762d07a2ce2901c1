// The host's ITextSelectionSuite beside the selection manager of a layout view.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IFramePlacement.h"
#include "ISelectionManager.h"
#include "ITextSelectionSuite.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// Stateless: it reads the selection manager of its boss. Main thread only.
class TextSelectionSuiteImpl : public CPMUnknown<ITextSelectionSuite> {
 public:
  explicit TextSelectionSuiteImpl(IPMUnknown* boss) : CPMUnknown<ITextSelectionSuite>(boss) {}

  bool16 IsTextSelectionIn(const IFramePlacement* frame) const override {
    InterfacePtr<ISelectionManager> selection(this, UseDefaultIID());
    if (frame == nullptr || !selection || frame->GetStory() == kInvalidUID) return kFalse;
    UIDRef selected;
    int32 start = 0;
    int32 end = 0;
    if (!selection->GetTextSelection(selected, start, end)) return kFalse;
    return selected == GetUIDRef(frame) ? kTrue : kFalse;
  }
};

CREATE_PMINTERFACE(TextSelectionSuiteImpl, kTextSelectionSuiteImpl.Get());

}  // namespace host
