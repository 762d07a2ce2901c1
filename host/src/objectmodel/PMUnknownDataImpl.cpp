// The host's IPMUnknownData: one counted object reference, for command data.
#include "CPMUnknown.h"
#include "IPMUnknownData.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

class PMUnknownDataImpl : public CPMUnknown<IPMUnknownData> {
 public:
  explicit PMUnknownDataImpl(IPMUnknown* boss) : CPMUnknown<IPMUnknownData>(boss) {}

  void SetPMUnknown(IPMUnknown* object) override {
    // The new object is counted before the old one is let go, so setting the object already held
    // cannot drop its last reference in between. Null just empties the holder.
    if (object != nullptr) object->AddRef();
    object_.reset(object);
  }
  // Adds no reference for the caller.
  IPMUnknown* GetPMUnknown() const override { return object_.get(); }

 private:
  InterfacePtr<IPMUnknown> object_;
};

CREATE_PMINTERFACE(PMUnknownDataImpl, kPMUnknownDataImpl.Get());

}  // namespace host
