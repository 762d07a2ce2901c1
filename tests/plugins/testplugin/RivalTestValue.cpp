// A second ITestValue implementation, which a rival plug-in adds to the
// session workspace that the test plug-in already gives one. It starts at
// kRivalInitialValue so that a test sees whose value answers.
#include "CPMUnknown.h"
#include "ITestValue.h"
#include "PlugIn.h"
#include "RivalTestValueIDs.h"

namespace {

class RivalTestValue : public CPMUnknown<ITestValue> {
 public:
  explicit RivalTestValue(IPMUnknown* boss) : CPMUnknown<ITestValue>(boss) {}
  int32 Get() const override { return value_; }
  void Set(int32 value) override {
    if (value == value_) return;
    PreDirty();
    value_ = value;
  }
  void ReadWrite(IPMStream* stream, ImplementationID) { stream->XferInt32(value_); }

 private:
  int32 value_ = kRivalInitialValue;
};

}  // namespace

CREATE_PERSIST_PMINTERFACE(RivalTestValue, kRivalTestValueImpl);
