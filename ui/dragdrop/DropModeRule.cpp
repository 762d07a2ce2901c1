#include "dragdrop/DropModeRule.h"

#include "dropcmd/IDropURICmdData.h"

namespace DropModeRule {

namespace {

// The text selection decides only for a frame that can take content as it is
// or has a kind of its own yet.
bool TextCheckApplies(DropPointFacts& facts) {
  return facts.FrameAccepts(false) || facts.FrameKind() == kUnassignedFrameKind;
}

bool FrameTakesDrop(DropPointFacts& facts) {
  const bool takes = facts.FrameAccepts(true) || (facts.FrameKind() == kGraphicFrameKind && facts.FrameIsEmpty());
  return takes && !facts.FrameVetoed();
}

// In InCopy a frame of no kind yet that takes content as it is and is not
// vetoed is filled; anything else leaves the choice open.
bool OpenChoice(bool inDesign, bool hasFrame, DropPointFacts& facts) {
  if (inDesign || !hasFrame) return true;
  return facts.FrameKind() != kUnassignedFrameKind || !facts.FrameAccepts(false) || facts.FrameVetoed();
}

}  // namespace

int32 Decide(bool inDesign, DropPointFacts& facts) {
  if (!facts.HasLayoutView()) return kDropModeLoadPlaceGun;
  const bool hasFrame = facts.HasFrame();
  if (inDesign && hasFrame && TextCheckApplies(facts) && facts.TextSelectedInFrame()) return kDropModeIntoText;
  if (hasFrame && FrameTakesDrop(facts)) return kDropModeIntoFrame;
  if (!OpenChoice(inDesign, hasFrame, facts)) return kDropModeIntoFrame;
  if (hasFrame && facts.FrameKind() == kContainerFrameKind && facts.HasAuxiliaryHierarchy() &&
      !facts.AuxiliaryVetoed()) {
    return kDropModeIntoFrame;
  }
  return kDropModeLoadPlaceGun;
}

}  // namespace DropModeRule
