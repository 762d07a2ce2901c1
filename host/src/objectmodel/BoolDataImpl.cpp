// The host's IBoolData: one boolean, for command data and the like.
#include "CPMUnknown.h"
#include "IBoolData.h"
#include "PlugIn.h"

namespace host {

class BoolDataImpl : public CPMUnknown<IBoolData> {
 public:
  explicit BoolDataImpl(IPMUnknown* boss) : CPMUnknown<IBoolData>(boss) {}
  void Set(bool16 value) override { value_ = value ? kTrue : kFalse; }
  bool16 Get() const override { return value_; }

 private:
  bool16 value_ = kFalse;
};

CREATE_PMINTERFACE(BoolDataImpl, kBoolDataImpl.Get());

}  // namespace host
