// The load-time check of the actions a plug-in's resources declare.
#pragma once

#include <string>

#include "objectmodel/ObjectRegistry.h"
#include "plugins/ResourceSet.h"

namespace host {

// Why the actions of `resources` refuse their plug-in, or empty: an action ID
// or name declared twice (in these resources or by a plug-in loaded before),
// or a component boss that is not defined (here or before) or carries no
// IActionComponent.
std::string CheckActionResources(const ResourceSet& resources, const ObjectRegistry& registry);

}  // namespace host
