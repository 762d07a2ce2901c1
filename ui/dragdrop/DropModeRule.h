// The rule that decides what a drop at a point does: into the frame under
// it, into the text selection, or only into the place gun.
#pragma once

#include "PMTypes.h"

// What the rule asks about the point; the real answers come from the layout
// view (DropPoint), tests give their own. Each question is asked only when
// the rule needs it, in the order of the rule.
class DropPointFacts {
 public:
  virtual ~DropPointFacts() = default;
  // Whether the drop target is a layout view at all.
  virtual bool HasLayoutView() = 0;
  // Whether a frame lies under the point (hit directly, or through a group).
  virtual bool HasFrame() = 0;
  // The frame's answers (asked only when there is one): whether it takes
  // content as it is (`replacing` false) or in place of what it shows
  // (true); whether it is empty; its kind; whether placing on the spread
  // under the point is vetoed for it.
  virtual bool FrameAccepts(bool replacing) = 0;
  virtual bool FrameIsEmpty() = 0;
  virtual int32 FrameKind() = 0;
  virtual bool FrameVetoed() = 0;
  // Whether the view's text selection lies in the frame.
  virtual bool TextSelectedInFrame() = 0;
  // Whether the object the frame was reached through (a group) has a
  // hierarchy, and, when it has, whether placing on the spread is vetoed for it.
  virtual bool HasAuxiliaryHierarchy() = 0;
  virtual bool AuxiliaryVetoed() = 0;
};

namespace DropModeRule {

// Frame kinds the rule tells apart (IFramePlacement::GetFrameKind): a frame
// not assigned to any content yet, a graphic frame, a container frame.
inline constexpr int32 kUnassignedFrameKind = 0;
inline constexpr int32 kGraphicFrameKind = 1;
inline constexpr int32 kContainerFrameKind = 4;

// The drop mode (1 into the frame, 2 into the text selection, 3 the place
// gun only) for a host that is InDesign (`inDesign`) or InCopy.
int32 Decide(bool inDesign, DropPointFacts& facts);

}  // namespace DropModeRule
