// The host's IPlacedItemPrefs on the session workspace.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IPlacedItemPrefs.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

// Persistent with the session data: the side. Main thread only.
class PlacedItemPrefsImpl : public CPMUnknown<IPlacedItemPrefs> {
 public:
  explicit PlacedItemPrefsImpl(IPMUnknown* boss) : CPMUnknown<IPlacedItemPrefs>(boss) {}

  double GetItemSide() const override { return side_; }
  void SetItemSide(double side) override {
    if (!Acceptable(side) || side == side_) return;
    PreDirty();
    side_ = side;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    double side = side_;
    stream->XferReal(side);
    // A damaged value falls back to the default rather than failing the session data.
    side_ = Acceptable(side) ? side : kPlacedItemSide;
  }

 private:
  static bool Acceptable(double side) { return side >= 1 && side <= 5000; }

  double side_ = kPlacedItemSide;
};

CREATE_PERSIST_PMINTERFACE(PlacedItemPrefsImpl, kPlacedItemPrefsImpl.Get());

}  // namespace host
