/*
 * Maps each service to the boss classes providing it. Build refills the map in the registry's boss
 * order, first from the services a definition lists, then from the ID the boss's own provider
 * reports. Add keeps the first position and ignores repeats, so a class named by both sources
 * appears once.
 */
#include "services/ServiceRegistry.h"

#include <algorithm>

#include "objectmodel/Boss.h"
#include "IK2ServiceProvider.h"
#include "InterfacePtr.h"
#include "objectmodel/ObjectRegistry.h"

namespace host {

void ServiceRegistry::Add(ServiceID service, ClassID provider) {
  std::vector<ClassID>& list = providers_[service];
  if (std::find(list.begin(), list.end(), provider) == list.end()) list.push_back(provider);
}

void ServiceRegistry::Build(const ObjectRegistry& registry) {
  providers_.clear();
  for (ClassID id : registry.BossOrder()) {
    const BossDefinition* definition = registry.FindBoss(id);
    for (ServiceID service : definition->services) Add(service, id);
    bool announces = std::any_of(definition->interfaces.begin(), definition->interfaces.end(),
                                 [](const InterfaceEntry& entry) { return entry.iid == IID_IK2SERVICEPROVIDER; });
    // Only a boss that lists the interface is worth creating to ask for its service.
    if (!announces) continue;
    Boss* boss = registry.NewBoss(id);
    if (boss == nullptr) continue;
    {
      // The inner scope lets the InterfacePtr drop its reference before the boss is released.
      InterfacePtr<IK2ServiceProvider> provider(boss, UseDefaultIID());
      if (provider && provider->GetServiceID().IsValid()) Add(provider->GetServiceID(), id);
    }
    boss->Release();
  }
}

const std::vector<ClassID>& ServiceRegistry::Providers(ServiceID service) const {
  // A shared empty list lets an unknown service return a valid reference without adding a map
  // entry.
  static const std::vector<ClassID> kNone;
  auto found = providers_.find(service);
  return found == providers_.end() ? kNone : found->second;
}

}  // namespace host
