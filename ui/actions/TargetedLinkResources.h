// The link resources an action is aimed at.
#pragma once

#include "UIDList.h"

class IActiveContext;

// The link the context menu was opened on, when there is one and it is not
// among the selected ones; otherwise every selected link's resource. Empty
// without the host's links-UI utilities or a front document. Main thread only.
UIDList TargetedLinkResources(IActiveContext* context);
