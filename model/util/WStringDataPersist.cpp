// One persistent wide string (the service client's stored values).
#include "CPMUnknown.h"
#include "IWStringDataPersist.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Main thread only.
class WStringDataPersist : public CPMUnknown<IWStringDataPersist> {
 public:
  explicit WStringDataPersist(IPMUnknown* boss) : CPMUnknown<IWStringDataPersist>(boss) {}

  // Marked changed, but never part of an undo step: the values are the
  // account's (pushed by the panel, or renewed by a check that may run
  // inside a document's command), not an edit of the user's, and undoing
  // that command must not bring back a refresh token the service has spent.
  void SetString(const WideString& text) override {
    PreDirty(kInvalidImpl, kFalse);
    text_ = text;
  }

  const WideString& GetString() const override { return text_; }

  void ReadWrite(IPMStream* stream, ImplementationID) override { text_.ReadWrite(stream); }

 private:
  WideString text_;
};

CREATE_PERSIST_PMINTERFACE(WStringDataPersist, kWStringDataPersistImpl);
