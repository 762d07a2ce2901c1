// The host's IPlacePrefs on the session workspace.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IPlacePrefs.h"
#include "PlugIn.h"

namespace host {

// Persistent with the session data: the four flags in their order. Main
// thread only.
class PlacePrefsImpl : public CPMUnknown<IPlacePrefs> {
 public:
  explicit PlacePrefsImpl(IPMUnknown* boss) : CPMUnknown<IPlacePrefs>(boss) {}

  // The setters share Change and do no range check: an int16 is stored as given.
  void SetPlacementFlag1(int16 value) override { Change(placementFlag1_, value); }
  void SetPlacementFlag2(int16 value) override { Change(placementFlag2_, value); }
  void SetReplaceSelected(int16 value) override { Change(replaceSelected_, value); }
  void SetPlacementOptions(int16 value) override { Change(placementOptions_, value); }
  int16 GetPlacementFlag1() const override { return placementFlag1_; }
  int16 GetPlacementFlag2() const override { return placementFlag2_; }
  int16 GetReplaceSelected() const override { return replaceSelected_; }
  int16 GetPlacementOptions() const override { return placementOptions_; }

  // The same loop serves reading and writing, which is why it goes through pointers to the
  // members. The order is the stored format: swapping two entries would load existing session data
  // into the wrong flags.
  void ReadWrite(IPMStream* stream, ImplementationID) {
    for (int16* value : {&placementFlag1_, &placementFlag2_, &replaceSelected_, &placementOptions_}) {
      stream->XferInt16(*value);
    }
  }

 private:
  // Setting the present value again does not dirty the session data. For a new value, PreDirty
  // must run while the member still holds the old one.
  void Change(int16& member, int16 value) {
    if (member == value) return;
    PreDirty();
    member = value;
  }

  int16 placementFlag1_ = 0;
  int16 placementFlag2_ = 0;
  int16 replaceSelected_ = 0;
  int16 placementOptions_ = 0;
};

CREATE_PERSIST_PMINTERFACE(PlacePrefsImpl, kPlacePrefsImpl.Get());

}  // namespace host
