// The persistent ITestValue implementation the test plug-ins register,
// starting at `Initial` so that a test can tell whose value answers.
#pragma once

#include "CPMUnknown.h"
#include "IPMStream.h"
#include "ITestValue.h"

template <int32 Initial>
class TestValue : public CPMUnknown<ITestValue> {
 public:
  explicit TestValue(IPMUnknown* boss) : CPMUnknown<ITestValue>(boss) {}
  int32 Get() const override { return value_; }
  void Set(int32 value) override {
    if (value == value_) return;
    PreDirty();
    value_ = value;
  }
  void ReadWrite(IPMStream* stream, ImplementationID) { stream->XferInt32(value_); }

 private:
  int32 value_ = Initial;
};
