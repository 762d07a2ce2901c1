// The kind of an http or https link as the commands print it.
#pragma once

#include "ILinkResourceInfo.h"

namespace vchost_app {

// "asset", "workflow" or "web", from the resource's ILinkResourceInfo as the
// host read it (vchost::ReadResourceInformation).
const char* LinkKindText(const ILinkResourceInfo& info);

}  // namespace vchost_app
