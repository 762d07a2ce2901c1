// The model plug-in's marker utility on the host's utilities boss.
#include "CPMUnknown.h"
#include "IVarnelConnectorUtils.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// Stateless: any thread.
class VarnelConnectorUtils : public CPMUnknown<IVarnelConnectorUtils> {
 public:
  explicit VarnelConnectorUtils(IPMUnknown* boss) : CPMUnknown<IVarnelConnectorUtils>(boss) {}
};

CREATE_PMINTERFACE(VarnelConnectorUtils, kVarnelConnectorUtilsImpl);
