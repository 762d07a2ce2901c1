// The selection of a layout view. The host's headless views select text only:
// a caret or a range in the story of one text frame.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "UIDRef.h"

// On kLayoutViewBoss: each view has its own (ISelectionUtils). Not
// persistent; the selection is read against the story as it is now, so an
// undo that shortened the story cannot leave it past the end. Main thread only.
class VCHOST_API ISelectionManager : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISELECTIONMANAGER;

  // The selection state: true while something is selected.
  virtual bool16 SelectionExists() const = 0;
  // Selects the text from `start` to `end` (UTF-16 positions, start <= end;
  // equal positions are a caret) in the story of `textFrame`, which must be a
  // text frame of the view's document. -1 for `end` means the end of the
  // story, -1 for both a caret at the end. kFailure, selection unchanged,
  // for anything else or positions past the story's end.
  virtual ErrorCode SelectText(const UIDRef& textFrame, int32 start, int32 end) = 0;
  virtual void DeselectAll() = 0;
  // The text selection: its frame and range, the range clamped to the
  // story's present length. False, outputs untouched, when nothing is selected
  // or the frame is gone.
  virtual bool16 GetTextSelection(UIDRef& textFrame, int32& start, int32& end) const = 0;
};
