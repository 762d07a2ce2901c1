/*
 * Answers the questions of DropModeRule::Decide about one point of a layout view and returns the
 * mode with the frame found. HasFrame fills frame_, which the other frame questions use without a
 * null check, so it must be asked first and have returned true. HasAuxiliaryHierarchy likewise
 * prepares what AuxiliaryVetoed needs. Decide keeps this order.
 */
#include "dragdrop/DropPoint.h"

#include "IDragDropTarget.h"
#include "IFrameHitFallback.h"
#include "IHierarchy.h"
#include "IHitTestHandler.h"
#include "ILayoutHitTest.h"
#include "ILayoutUtils.h"
#include "ILayoutView.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISpread.h"
#include "ITextSelectionSuite.h"
#include "UtilsBoss.h"
#include "dragdrop/DropModeRule.h"
#include "dragdrop/HostProduct.h"

namespace {

// The hit test's parameter block: items hit anywhere inside their bounds,
// and items lying on the pasteboard too.
constexpr uint32 kDropHitTestFlags = 257;
// How near an item's edge the point may lie, in points.
constexpr double kDropHitTolerance = 2;

// The layout view's answers about the point, each looked up once when the
// rule first asks for it.
class LayoutPointFacts : public DropPointFacts {
 public:
  LayoutPointFacts(IDragDropTarget* target, const PMPoint& point) : view_(target, UseDefaultIID()), point_(point) {}

  bool HasLayoutView() override { return view_ != nullptr; }

  bool HasFrame() override {
    InterfacePtr<ILayoutHitTest> hitTest(view_, UseDefaultIID());
    if (!hitTest) return false;
    ILayoutHitTest::Parameters parameters;
    parameters.flags = kDropHitTestFlags;
    InterfacePtr<IPMUnknown> item(hitTest->QueryHitItem(point_, IID_IHITTESTHANDLER, parameters, kDropHitTolerance));
    if (!item) return false;
    frame_ = InterfacePtr<IFramePlacement>(item, UseDefaultIID());
    if (frame_) return true;
    // The item hit is not a frame itself, so it is asked for a frame at the point, and for the
    // object that frame was reached through.
    InterfacePtr<IFrameHitFallback> fallback(item, UseDefaultIID());
    if (!fallback) return false;
    // Starts as null so that auxiliary_ ends up empty when the fallback sets nothing.
    IPMUnknown* auxiliary = nullptr;
    frame_.reset(fallback->QueryFrameAt(point_, view_, &auxiliary));
    auxiliary_.reset(auxiliary);
    return frame_ != nullptr;
  }

  bool FrameAccepts(bool replacing) override { return frame_->AcceptsContent(replacing ? kTrue : kFalse) != kFalse; }
  bool FrameIsEmpty() override { return frame_->IsEmpty() != kFalse; }
  int32 FrameKind() override { return frame_->GetFrameKind(); }
  bool FrameVetoed() override {
    InterfacePtr<IHierarchy> hierarchy(frame_, UseDefaultIID());
    return frame_->IsPlacementVetoed(hierarchy, Spread()) != kFalse;
  }

  bool TextSelectedInFrame() override {
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    InterfacePtr<ISelectionManager> selection(utilities ? utilities->QueryViewSelectionManager(view_) : nullptr);
    // This return also covers missing utilities, since selection is null then; the next use of
    // utilities relies on it.
    if (!selection || !selection->SelectionExists()) return false;
    InterfacePtr<ITextSelectionSuite> text(utilities->QuerySuite<ITextSelectionSuite>(selection));
    return text && text->IsTextSelectionIn(frame_) != kFalse;
  }

  bool HasAuxiliaryHierarchy() override {
    auxiliaryHierarchy_ = InterfacePtr<IHierarchy>(auxiliary_, UseDefaultIID());
    return auxiliaryHierarchy_ != nullptr;
  }
  // Asks the frame, but with the hierarchy of the object it was reached through instead of the
  // frame's own.
  bool AuxiliaryVetoed() override { return frame_->IsPlacementVetoed(auxiliaryHierarchy_, Spread()) != kFalse; }

  // Empties frame_, so no frame question may follow.
  InterfacePtr<IFramePlacement> TakeFrame() { return std::move(frame_); }

 private:
  // The spread of the view at the point, looked up once.
  ISpread* Spread() {
    if (!spreadLookedUp_) {
      // Set before the lookup, so that one that finds no spread is not repeated; the callers then
      // pass null on.
      spreadLookedUp_ = true;
      InterfacePtr<ILayoutUtils> layout(UtilsBoss::QueryUtils<ILayoutUtils>());
      if (layout) spread_.reset(layout->QuerySpreadAtPoint(view_, point_));
    }
    return spread_.get();
  }

  InterfacePtr<ILayoutView> view_;
  PMPoint point_;
  InterfacePtr<IFramePlacement> frame_;
  InterfacePtr<IPMUnknown> auxiliary_;
  InterfacePtr<IHierarchy> auxiliaryHierarchy_;
  InterfacePtr<ISpread> spread_;
  bool spreadLookedUp_ = false;
};

}  // namespace

DropPointMode DecideDropPoint(IDragDropTarget* target, const PMPoint& point) {
  LayoutPointFacts facts(target, point);
  DropPointMode decided;
  // Must run before TakeFrame, because the rule's HasFrame question is what finds the frame. The
  // frame is returned even when the mode is the place gun only.
  decided.mode = DropModeRule::Decide(HostIsInDesign(), facts);
  decided.hitFrame = facts.TakeFrame();
  return decided;
}
