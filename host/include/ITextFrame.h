// The story a text frame shows.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

// On kTextFrameBoss. Each text frame has a story of its own (kStoryBoss,
// whose IHierarchy parent is the frame). Persistent; changes are undoable.
// Main thread only.
class VCHOST_API ITextFrame : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ITEXTFRAME;

  virtual UID GetStory() const = 0;
  virtual void SetStory(UID story) = 0;
};
