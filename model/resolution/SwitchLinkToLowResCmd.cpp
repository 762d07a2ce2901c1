// Switches Korvex asset resources to the low-resolution rendition.
#include "ILinkResourceInfo.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"
#include "resolution/SwitchLinkResolutionCmd.h"

// Every resource not at low resolution (high, or not yet decided) is
// switched; a failed update leaves a resource at high. Main thread only.
class SwitchLinkToLowResCmd : public SwitchLinkResolutionCmd {
 public:
  explicit SwitchLinkToLowResCmd(IPMUnknown* boss)
      : SwitchLinkResolutionCmd(boss, Direction{ILinkResourceInfo::kResolutionLow, ILinkResourceInfo::kResolutionHigh,
                                                false, "kSwitchLinkToLowRes", "kSwitchLinksToLowRes"}) {}
};

CREATE_PMINTERFACE(SwitchLinkToLowResCmd, kSwitchLinkToLowResCmdImpl);
