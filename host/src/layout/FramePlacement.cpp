/*
 * Places a parentless frame on a spread layer and answers where a frame sits. Bounds live in the
 * IGeometry of the same boss, while spread, layer and order come from the hierarchy through
 * LayoutTree. PlaceItem checks its arguments before it touches the bounds, then attaches the frame
 * and adds it to the caller's list.
 */
#include "layout/FramePlacement.h"

#include <algorithm>
#include <vector>

#include "LayoutIDs.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IPlaceGun.h"
#include "ISpread.h"
#include "InterfacePtr.h"
#include "layout/LayoutTree.h"

namespace host {

PMRect FramePlacement::GetFrameBounds() const {
  InterfacePtr<IGeometry> geometry(this, UseDefaultIID());
  return geometry ? geometry->GetBounds() : PMRect();
}

void FramePlacement::SetFrameBounds(const PMRect& bounds) {
  InterfacePtr<IGeometry> geometry(this, UseDefaultIID());
  if (geometry) geometry->SetBounds(bounds);
}

UID FramePlacement::GetSpread() const { return LayoutTree::SpreadOfItem(DataBase(), Self()); }

UID FramePlacement::GetSpreadLayer() const {
  // Anchored items report no layer, whatever LayerOfItem would find for them.
  if (LayoutTree::IsAnchored(DataBase(), Self())) return kInvalidUID;
  return LayoutTree::LayerOfItem(DataBase(), Self());
}

bool FramePlacement::IsUnplaced() const {
  InterfacePtr<IHierarchy> node(this, UseDefaultIID());
  // A boss without IHierarchy does not count as unplaced, so PlaceItem refuses it.
  return node && node->GetParentUID() == kInvalidUID;
}

bool16 FramePlacement::IsInPlaceGun() const {
  IDataBase* database = DataBase();
  // An item that has a parent is reported as not in the gun, without searching the gun's list.
  if (database == nullptr || !IsUnplaced()) return kFalse;
  InterfacePtr<IPlaceGun> gun(database, database->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; gun && index < gun->GetItemCount(); ++index) {
    if (gun->GetNthItem(index) == Self()) return kTrue;
  }
  return kFalse;
}

ErrorCode FramePlacement::PlaceItem(UIDList& placed, IFramePlacement* hitFrame, const UIDRef& layer,
                                    const PMPointList& points, ISpread* parent) {
  IDataBase* database = DataBase();
  if (database == nullptr || !IsUnplaced() || points.empty() || parent == nullptr) return kFailure;
  // UIDs are compared below, which means something only within one database, so the layer and
  // spread must share the frame's.
  if (layer.GetDataBase() != database || ::GetDataBase(parent) != database ||
      database->GetClass(layer.GetUID()) != kSpreadLayerBoss)
    return kFailure;
  InterfacePtr<IHierarchy> layerNode(layer, UseDefaultIID());
  // The layer must be a direct child of the given spread.
  if (!layerNode || layerNode->GetParentUID() != ::GetUID(parent)) return kFailure;

  const PMRect own = GetFrameBounds();
  const PMPoint& first = points.front();
  // With one point the frame keeps its size and moves: a 30 by 20 frame placed at (10, 5) gets 10,
  // 5, 40, 25.
  PMRect bounds(first.X(), first.Y(), first.X() + own.Width(), first.Y() + own.Height());
  // Two different points are opposite corners in either order: (50, 40) and (10, 5) give 10, 5,
  // 50, 40. Further points are ignored.
  if (points.size() >= 2 && points[1] != first) {
    const PMPoint& second = points[1];
    bounds = PMRect(std::min(first.X(), second.X()), std::min(first.Y(), second.Y()), std::max(first.X(), second.X()),
                    std::max(first.Y(), second.Y()));
  }
  SetFrameBounds(bounds);

  // Stays -1 unless the hit frame is directly among the layer's items; then it is the slot just
  // after it, so a hit at 2 gives 3.
  int32 index = -1;
  if (hitFrame != nullptr && ::GetDataBase(hitFrame) == database) {
    const std::vector<UID> items = LayoutTree::ItemsOf(database, layer.GetUID());
    auto found = std::find(items.begin(), items.end(), ::GetUID(hitFrame));
    if (found != items.end()) index = static_cast<int32>(found - items.begin()) + 1;
  }
  if (!LayoutTree::Attach(database, layer.GetUID(), Self(), index)) return kFailure;
  placed.Append(Self());
  return kSuccess;
}

// Allows only an item that is already on this very spread; null arguments or different databases
// are a veto.
bool16 FramePlacement::IsPlacementVetoed(const IHierarchy* item, const ISpread* spread) const {
  if (item == nullptr || spread == nullptr) return kTrue;
  IDataBase* database = ::GetDataBase(item);
  if (database == nullptr || database != ::GetDataBase(spread)) return kTrue;
  return LayoutTree::SpreadOfItem(database, ::GetUID(item)) == ::GetUID(spread) ? kFalse : kTrue;
}

}  // namespace host
