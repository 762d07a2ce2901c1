// One persistent wide string (the service client's stored values).
#include "CPMUnknown.h"
#include "IWStringDataPersist.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Main thread only.
class WStringDataPersist : public CPMUnknown<IWStringDataPersist> {
 public:
  explicit WStringDataPersist(IPMUnknown* boss) : CPMUnknown<IWStringDataPersist>(boss) {}

  void SetString(const WideString& text) override {
    PreDirty();
    text_ = text;
  }

  const WideString& GetString() const override { return text_; }

  void ReadWrite(IPMStream* stream, ImplementationID) override { text_.ReadWrite(stream); }

 private:
  WideString text_;
};

CREATE_PERSIST_PMINTERFACE(WStringDataPersist, kWStringDataPersistImpl);
