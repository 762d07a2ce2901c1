// The resolution a switch left on a link resource, kept for undo and redo.
#include "CPMUnknown.h"
#include "IResolutionRecord.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Main thread only.
class ResolutionRecord : public CPMUnknown<IResolutionRecord> {
 public:
  explicit ResolutionRecord(IPMUnknown* boss) : CPMUnknown<IResolutionRecord>(boss) {}

  int32 GetResolution() const override { return resolution_; }

  void SetResolution(int32 resolution, bool16 undoable) override {
    if (resolution == resolution_) return;
    PreDirty(kInvalidImpl, undoable);
    resolution_ = resolution;
  }

  void ReadWrite(IPMStream* stream, ImplementationID) override { stream->XferInt32(resolution_); }

 private:
  int32 resolution_ = 0;
};

CREATE_PERSIST_PMINTERFACE(ResolutionRecord, kResolutionRecordImpl);
