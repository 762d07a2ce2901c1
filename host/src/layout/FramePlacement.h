// What graphic and text frames share of IFramePlacement: where they are,
// how they place themselves, and the veto. Each kind adds its content.
#pragma once

#include "CPMUnknown.h"
#include "IFramePlacement.h"

namespace host {

// Main thread only.
class FramePlacement : public CPMUnknown<IFramePlacement> {
 public:
  explicit FramePlacement(IPMUnknown* boss) : CPMUnknown<IFramePlacement>(boss) {}

  PMRect GetFrameBounds() const override;
  UID GetSpread() const override;
  UID GetSpreadLayer() const override;
  bool16 IsInPlaceGun() const override;
  ErrorCode PlaceItem(UIDList& placed, IFramePlacement* hitFrame, const UIDRef& layer, const PMPointList& points,
                      ISpread* parent) override;
  void SetFrameBounds(const PMRect& bounds) override;
  bool16 IsPlacementVetoed(const IHierarchy* item, const ISpread* spread) const override;

 protected:
  IDataBase* DataBase() const { return ::GetDataBase(this); }
  UID Self() const { return ::GetUID(this); }
  // True when the item is on nothing: no spread, no group, no story.
  bool IsUnplaced() const;
};

}  // namespace host
