// Switches Korvex asset resources from the low-resolution rendition to the
// high-resolution original.
#include "ILinkResourceInfo.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"
#include "resolution/SwitchLinkResolutionCmd.h"

// Only resources at low resolution are switched; a failed update puts a
// resource back to low. Main thread only.
class SwitchLinkToHighResCmd : public SwitchLinkResolutionCmd {
 public:
  explicit SwitchLinkToHighResCmd(IPMUnknown* boss)
      : SwitchLinkResolutionCmd(boss, Direction{ILinkResourceInfo::kResolutionHigh, ILinkResourceInfo::kResolutionLow,
                                                true, "kSwitchLinkToHighRes", "kSwitchLinksToHighRes"}) {}
};

CREATE_PMINTERFACE(SwitchLinkToHighResCmd, kSwitchLinkToHighResCmdImpl);
