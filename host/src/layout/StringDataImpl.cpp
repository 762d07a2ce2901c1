// The host's IStringData: one string, for scraps and command data.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IStringData.h"
#include "PlugIn.h"

namespace host {

// Not persistent. Main thread only.
class StringDataImpl : public CPMUnknown<IStringData> {
 public:
  explicit StringDataImpl(IPMUnknown* boss) : CPMUnknown<IStringData>(boss) {}
  void Set(const PMString& text) override { text_ = text; }
  const PMString& GetString() const override { return text_; }

 private:
  PMString text_;
};

CREATE_PMINTERFACE(StringDataImpl, kStringDataImpl.Get());

}  // namespace host
