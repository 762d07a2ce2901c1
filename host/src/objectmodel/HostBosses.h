// The host's own bosses and the registrations of its own implementations.
#pragma once

#include <vector>

#include "objectmodel/BossDefinition.h"
#include "PlugIn.h"

namespace host {

const ImplementationRegistration* HostRegistrations();
std::vector<BossDefinition> HostBossDefinitions();

}  // namespace host
