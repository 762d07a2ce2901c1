// The host's IPlaceGun on a document's root object.
#include <algorithm>
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IPlaceGun.h"
#include "PlugIn.h"
#include "databases/UIDVectorTransfer.h"

namespace host {

// Persistent: the UIDs of the items loaded, in order. Main thread only.
class PlaceGunImpl : public CPMUnknown<IPlaceGun> {
 public:
  explicit PlaceGunImpl(IPMUnknown* boss) : CPMUnknown<IPlaceGun>(boss) {}

  bool16 IsLoaded() const override { return items_.empty() ? kFalse : kTrue; }
  UID GetFirstItem() const override { return items_.empty() ? kInvalidUID : items_.front(); }
  int32 GetItemCount() const override { return static_cast<int32>(items_.size()); }
  UID GetNthItem(int32 index) const override {
    if (index < 0 || index >= GetItemCount()) return kInvalidUID;
    return items_[static_cast<std::size_t>(index)];
  }

  // Loading an item that is already in the gun moves it instead of adding it twice: with A, B, C
  // loaded, B at the end gives A, C, B. The new order is built in a copy so that a load that
  // changes nothing, such as C at the end, returns before PreDirty.
  void LoadItem(UID item, bool16 atEnd) override {
    if (item == kInvalidUID) return;
    std::vector<UID> loaded = items_;
    std::erase(loaded, item);
    loaded.insert(atEnd ? loaded.end() : loaded.begin(), item);
    if (loaded == items_) return;
    PreDirty();
    items_ = std::move(loaded);
  }

  // An item that is not loaded gives kFailure and leaves the object clean. PreDirty has to come
  // before the erase, because its snapshot must hold the old list.
  ErrorCode UnloadItem(UID item) override {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return kFailure;
    PreDirty();
    items_.erase(found);
    return kSuccess;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) { TransferUIDVector(stream, items_); }

 private:
  std::vector<UID> items_;
};

CREATE_PERSIST_PMINTERFACE(PlaceGunImpl, kPlaceGunImpl.Get());

}  // namespace host
