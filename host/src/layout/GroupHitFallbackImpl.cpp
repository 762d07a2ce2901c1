// The host's IFrameHitFallback on groups.
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IFrameHitFallback.h"
#include "IFramePlacement.h"
#include "IHitTestHandler.h"
#include "ILayoutHitTest.h"
#include "ILayoutView.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"
#include "layout/ViewCoordinates.h"

namespace host {

namespace {

// The outermost group is searched at depth 0, so sixteen levels of groups are looked into and a
// group at depth 16 yields null. This also ends the recursion if a group's members lead back to
// the group.
constexpr int32 kMaximumNesting = 16;

// The frame of the frontmost member of `group` under `point` (its spread's
// coordinates), looking into nested groups; null when none is.
IFramePlacement* QueryMemberFrameAt(IDataBase* document, UID group, const PMPoint& point, int32 depth) {
  if (depth >= kMaximumNesting) return nullptr;
  const std::vector<UID> members = LayoutTree::Children(document, group);
  // Later members lie in front, so the list is walked from its end and the first hit decides.
  for (auto member = members.rbegin(); member != members.rend(); ++member) {
    InterfacePtr<IHitTestHandler> handler(document, *member, UseDefaultIID());
    if (!handler || !handler->HitTest(point, 0, ILayoutHitTest::kHitInteriors)) continue;
    // The frontmost hit group settles the answer: a null from inside it is returned as it is, and
    // members behind it are not tried.
    if (document->GetClass(*member) == kGroupItemBoss) return QueryMemberFrameAt(document, *member, point, depth + 1);
    InterfacePtr<IFramePlacement> frame(document, *member, UseDefaultIID());
    return frame.forget();
  }
  return nullptr;
}

}  // namespace

// Stateless. Main thread only.
class GroupHitFallbackImpl : public CPMUnknown<IFrameHitFallback> {
 public:
  explicit GroupHitFallbackImpl(IPMUnknown* boss) : CPMUnknown<IFrameHitFallback>(boss) {}

  IFramePlacement* QueryFrameAt(const PMPoint& point, const ILayoutView* view,
                                IPMUnknown** auxiliary) const override {
    // Cleared before the checks, so the early returns below leave null there and not the caller's
    // old value.
    if (auxiliary != nullptr) *auxiliary = nullptr;
    IDataBase* document = ::GetDataBase(this);
    if (document == nullptr || view == nullptr || view->GetDataBase() != document) return nullptr;
    const UID spread = LayoutTree::SpreadOfItem(document, ::GetUID(this));
    const PMPoint inSpread = ViewCoordinates::PasteboardToSpread(
        document, spread, ViewCoordinates::LayoutToPasteboard(view, point));
    IFramePlacement* frame = QueryMemberFrameAt(document, ::GetUID(this), inSpread, 0);
    // Only a found frame sets this. It is the group's own interface, and QueryInterface adds a
    // reference that the caller has to release.
    if (frame != nullptr && auxiliary != nullptr) *auxiliary = QueryInterface(IID_IUNKNOWN);
    return frame;
  }
};

CREATE_PMINTERFACE(GroupHitFallbackImpl, kGroupHitFallbackImpl.Get());

}  // namespace host
