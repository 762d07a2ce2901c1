// A link resource's state and a link's status as the commands print them.
#pragma once

#include "PMTypes.h"

namespace vchost_app {

// "available", "missing", "out of date", "server error", "inaccessible", or
// "unknown" for any other value (a state from a newer host).
const char* ResourceStateName(int32 state);

// "normal", "missing", "out of date", "server error", "inaccessible", or
// "unknown" (ILinkUtils::LinkStatus).
const char* LinkStatusName(int32 status);

}  // namespace vchost_app
