// The host's ISpreadList on a document's root object.
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ISpreadList.h"
#include "PlugIn.h"
#include "databases/UIDVectorTransfer.h"

namespace host {

// Persistent: the spreads' UIDs in order. Main thread only.
class SpreadListImpl : public CPMUnknown<ISpreadList> {
 public:
  explicit SpreadListImpl(IPMUnknown* boss) : CPMUnknown<ISpreadList>(boss) {}

  int32 GetSpreadCount() const override { return static_cast<int32>(spreads_.size()); }
  // An index out of range gives kInvalidUID, so callers can probe without asking for the count
  // first.
  UID GetNthSpreadUID(int32 index) const override {
    if (index < 0 || index >= GetSpreadCount()) return kInvalidUID;
    return spreads_[static_cast<std::size_t>(index)];
  }
  // The list order is the stacking order on the pasteboard, so an insert ahead of other spreads
  // shifts those down. With three spreads, index 1 goes between the first and second, while -1 or
  // 9 appends.
  void InsertSpread(UID spread, int32 index) override {
    if (spread == kInvalidUID) return;
    PreDirty();
    const int32 count = GetSpreadCount();
    const int32 at = index < 0 || index > count ? count : index;
    spreads_.insert(spreads_.begin() + at, spread);
  }

  void ReadWrite(IPMStream* stream, ImplementationID) { TransferUIDVector(stream, spreads_); }

 private:
  std::vector<UID> spreads_;
};

CREATE_PERSIST_PMINTERFACE(SpreadListImpl, kSpreadListImpl.Get());

}  // namespace host
