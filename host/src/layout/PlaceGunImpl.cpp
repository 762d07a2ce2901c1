// The host's IPlaceGun on a document's root object.
#include <vector>

#include "CPMUnknown.h"
#include "IPlaceGun.h"
#include "PlugIn.h"
#include "databases/UIDVectorTransfer.h"

namespace host {

// Persistent: the UIDs of the items loaded, in order. The headless host's
// import places at once, so nothing loads the gun yet; documents keep what a
// later host version loaded. Main thread only.
class PlaceGunImpl : public CPMUnknown<IPlaceGun> {
 public:
  explicit PlaceGunImpl(IPMUnknown* boss) : CPMUnknown<IPlaceGun>(boss) {}

  bool16 IsLoaded() const override { return items_.empty() ? kFalse : kTrue; }
  UID GetFirstItem() const override { return items_.empty() ? kInvalidUID : items_.front(); }

  void ReadWrite(IPMStream* stream, ImplementationID) { TransferUIDVector(stream, items_); }

 private:
  std::vector<UID> items_;
};

CREATE_PERSIST_PMINTERFACE(PlaceGunImpl, kPlaceGunImpl.Get());

}  // namespace host
