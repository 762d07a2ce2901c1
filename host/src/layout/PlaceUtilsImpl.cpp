// The host's IPlaceUtils on the utilities boss.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IFramePlacement.h"
#include "IPlaceGun.h"
#include "IPlaceUtils.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

namespace {

// A linear search through the gun's public interface; an item counts wherever it stands, not just
// at the front.
bool IsLoaded(const IPlaceGun& gun, UID item) {
  for (int32 index = 0; index < gun.GetItemCount(); ++index) {
    if (gun.GetNthItem(index) == item) return true;
  }
  return false;
}

}  // namespace

// Stateless. Main thread only.
class PlaceUtilsImpl : public CPMUnknown<IPlaceUtils> {
 public:
  explicit PlaceUtilsImpl(IPMUnknown* boss) : CPMUnknown<IPlaceUtils>(boss) {}

  // The frame must be a graphic frame on a spread and the item must be in the gun. These checks
  // come before TakeItem, so a refused call leaves frame and item alone. The item stays loaded
  // afterwards; UnloadPlacedItems is what takes it out of the gun.
  ErrorCode PlaceItemInFrame(IDataBase* database, UID frame, UID item, bool16 fitFrameToContent,
                             UIDList& placed) override {
    if (database == nullptr || frame == item) return kFailure;
    InterfacePtr<IPlaceGun> gun(database, database->GetRootUID(), UseDefaultIID());
    InterfacePtr<IFramePlacement> target(database, frame, UseDefaultIID());
    InterfacePtr<IFramePlacement> content(database, item, UseDefaultIID());
    if (!gun || !target || !content || !IsLoaded(*gun, item)) return kFailure;
    if (target->GetFrameKind() != IFramePlacement::kGraphicFrame || target->GetSpread() == kInvalidUID) return kFailure;
    // Both rectangles are read before the item is taken, so the fit uses the sizes from before the
    // move.
    const PMRect frameBounds = target->GetFrameBounds();
    const PMRect contentBounds = content->GetFrameBounds();
    if (target->TakeItem(UIDRef(database, item)) != kSuccess) return kFailure;
    if (fitFrameToContent) {
      // The top left corner stays and the size becomes the content's: a frame from (10, 20) to
      // (110, 70) with content 40 by 30 ends at (50, 50).
      target->SetFrameBounds(PMRect(frameBounds.Left(), frameBounds.Top(), frameBounds.Left() + contentBounds.Width(),
                                    frameBounds.Top() + contentBounds.Height()));
    }
    placed.Append(frame);
    return kSuccess;
  }

  // Unloads from the front for as long as the first item lies on a spread, up to `count` items, or
  // without limit when `count` is 0 or less. With A and B placed and C not, 0 leaves C and 1
  // leaves B, C. An unplaced first item gives kFailure, but stopping short of `count` later is
  // still a success.
  ErrorCode UnloadPlacedItems(IPlaceGun* gun, int32 count) override {
    IDataBase* database = gun == nullptr ? nullptr : ::GetDataBase(gun);
    if (database == nullptr || !IsPlaced(database, gun->GetFirstItem())) return kFailure;
    int32 unloaded = 0;
    while ((count <= 0 || unloaded < count) && IsPlaced(database, gun->GetFirstItem())) {
      if (gun->UnloadItem(gun->GetFirstItem()) != kSuccess) break;
      ++unloaded;
    }
    return kSuccess;
  }

 private:
  static bool IsPlaced(IDataBase* database, UID item) {
    return item != kInvalidUID && LayoutTree::SpreadOfItem(database, item) != kInvalidUID;
  }
};

CREATE_PMINTERFACE(PlaceUtilsImpl, kPlaceUtilsImpl.Get());

}  // namespace host
