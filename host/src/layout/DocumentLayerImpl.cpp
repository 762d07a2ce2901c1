// The host's IDocumentLayer on document layers.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IDocumentLayer.h"
#include "PlugIn.h"

namespace host {

// Persistent: the name. Main thread only.
class DocumentLayerImpl : public CPMUnknown<IDocumentLayer> {
 public:
  explicit DocumentLayerImpl(IPMUnknown* boss) : CPMUnknown<IDocumentLayer>(boss) {}

  WideString GetName() const override { return name_; }
  void SetName(const WideString& name) override {
    if (name == name_) return;
    PreDirty();
    name_ = name;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) { name_.ReadWrite(stream); }

 private:
  WideString name_;
};

CREATE_PERSIST_PMINTERFACE(DocumentLayerImpl, kDocumentLayerImpl.Get());

}  // namespace host
