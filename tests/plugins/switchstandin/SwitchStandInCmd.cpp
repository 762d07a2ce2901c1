// Stand-ins for the resolution switch commands, under their class IDs:
// each records its item list and boolean data and changes nothing, so that
// tests see what the Links panel asked to switch.
#include "Command.h"
#include "IBoolData.h"
#include "ISwitchRecord.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "UtilsBoss.h"

namespace {

template <bool ToHigh>
class SwitchStandInCmd : public Command {
 public:
  explicit SwitchStandInCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void Do() override {
    InterfacePtr<ISwitchRecord> record(UtilsBoss::QueryUtils<ISwitchRecord>());
    InterfacePtr<IBoolData> flag(this, UseDefaultIID());
    if (record) record->Add(SwitchRequest{ToHigh, *GetItemList(), flag && flag->Get()});
  }
};

using SwitchToHighStandInCmd = SwitchStandInCmd<true>;
using SwitchToLowStandInCmd = SwitchStandInCmd<false>;

}  // namespace

CREATE_PMINTERFACE(SwitchToHighStandInCmd, kSwitchStandInPrefix + 0x02);
CREATE_PMINTERFACE(SwitchToLowStandInCmd, kSwitchStandInPrefix + 0x03);
