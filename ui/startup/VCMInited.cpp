// IVCMInited on the session: one 16-bit flag, stored with the session data.
#include "CPMUnknown.h"
#include "IPMStream.h"
#include "PlugIn.h"
#include "VarnelConnectorUIID.h"
#include "startup/IVCMInited.h"

// Main thread only.
class VCMInited : public CPMUnknown<IVCMInited> {
 public:
  explicit VCMInited(IPMUnknown* boss) : CPMUnknown<IVCMInited>(boss) {}

  bool16 IsInited() const override { return inited_ != 0 ? kTrue : kFalse; }

  void SetInited() override {
    if (inited_ != 0) return;
    PreDirty(kInvalidImpl, kTrue);
    inited_ = 1;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    if (stream != nullptr) stream->XferInt16(inited_);
  }

 private:
  int16 inited_ = 0;
};

CREATE_PERSIST_PMINTERFACE(VCMInited, kVCMInitedImpl);
