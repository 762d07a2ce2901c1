// What a selection offers for text.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

class IFramePlacement;

// Beside the selection manager on kLayoutViewBoss (ISelectionUtils::QuerySuite).
// Main thread only.
class VCHOST_API ITextSelectionSuite : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ITEXTSELECTIONSUITE;

  // True when the selection is a caret or a range of text in the story that
  // `frame` shows, so that content placed now goes into that text; false
  // for a null frame.
  virtual bool16 IsTextSelectionIn(const IFramePlacement* frame) const = 0;
};
