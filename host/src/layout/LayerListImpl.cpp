// The host's ILayerList on a document's root object.
#include <algorithm>
#include <vector>

#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ILayerList.h"
#include "PlugIn.h"
#include "databases/UIDVectorTransfer.h"

namespace host {

// Persistent: the layers' UIDs bottom first, then the active layer's UID
// (kInvalidUID: the top one). Main thread only.
class LayerListImpl : public CPMUnknown<ILayerList> {
 public:
  explicit LayerListImpl(IPMUnknown* boss) : CPMUnknown<ILayerList>(boss) {}

  int32 GetLayerCount() const override { return static_cast<int32>(layers_.size()); }
  UID GetNthLayer(int32 index) const override {
    if (index < 0 || index >= GetLayerCount()) return kInvalidUID;
    return layers_[static_cast<std::size_t>(index)];
  }
  int32 GetLayerIndex(UID layer) const override {
    // Also serves as the membership test of the other methods, which take -1 as not listed.
    auto found = std::find(layers_.begin(), layers_.end(), layer);
    return found == layers_.end() ? -1 : static_cast<int32>(found - layers_.begin());
  }
  void InsertLayer(UID layer, int32 index) override {
    if (layer == kInvalidUID || GetLayerIndex(layer) >= 0) return;
    PreDirty();
    const int32 count = GetLayerCount();
    // With two layers, index 0 puts the new one at the bottom, while -1, 2 and 7 all put it on
    // top.
    const int32 at = index < 0 || index > count ? count : index;
    layers_.insert(layers_.begin() + at, layer);
  }
  UID GetActiveLayer() const override {
    // An active layer that is not in the list is passed over and the top layer answers instead.
    // Only an empty list gives kInvalidUID.
    if (active_ != kInvalidUID && GetLayerIndex(active_) >= 0) return active_;
    return layers_.empty() ? kInvalidUID : layers_.back();
  }
  void SetActiveLayer(UID layer) override {
    // A layer has to be inserted before it can be made active. InsertLayer turns kInvalidUID away,
    // so passing that here does not bring back the default of the top layer.
    if (GetLayerIndex(layer) < 0 || layer == active_) return;
    PreDirty();
    active_ = layer;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    // Reading and writing share these two steps, so swapping them would change the stored format.
    TransferUIDVector(stream, layers_);
    stream->XferReference(active_);
  }

 private:
  std::vector<UID> layers_;
  UID active_ = kInvalidUID;
};

CREATE_PERSIST_PMINTERFACE(LayerListImpl, kLayerListImpl.Get());

}  // namespace host
