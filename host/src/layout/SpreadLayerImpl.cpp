// The host's ISpreadLayer on spread layers.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "ISpreadLayer.h"
#include "PlugIn.h"

namespace host {

// Persistent: the document layer's UID. Main thread only.
class SpreadLayerImpl : public CPMUnknown<ISpreadLayer> {
 public:
  explicit SpreadLayerImpl(IPMUnknown* boss) : CPMUnknown<ISpreadLayer>(boss) {}

  UID GetDocumentLayer() const override { return layer_; }
  void SetDocumentLayer(UID layer) override {
    if (layer == layer_) return;
    PreDirty();
    layer_ = layer;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) { stream->XferReference(layer_); }

 private:
  UID layer_ = kInvalidUID;
};

CREATE_PERSIST_PMINTERFACE(SpreadLayerImpl, kSpreadLayerImpl.Get());

}  // namespace host
