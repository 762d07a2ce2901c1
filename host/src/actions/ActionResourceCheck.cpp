#include "actions/ActionResourceCheck.h"

#include <set>

#include "ActionIDs.h"
#include "IdentifierText.h"

namespace host {
namespace {

// The interfaces of boss `id`: this plug-in's definition, else the registry's; null when neither defines it.
const std::vector<InterfaceEntry>* InterfacesOf(ClassID id, const ResourceSet& resources, const ObjectRegistry& registry) {
  for (const BossDefinition& boss : resources.bosses) {
    if (boss.id == id) return &boss.interfaces;
  }
  const BossDefinition* known = registry.FindBoss(id);
  return known == nullptr ? nullptr : &known->interfaces;
}

std::string CheckComponent(const ActionDefinition& action, const ResourceSet& resources, const ObjectRegistry& registry) {
  const std::vector<InterfaceEntry>* interfaces = InterfacesOf(action.component, resources, registry);
  if (interfaces == nullptr)
    return "action " + action.name + " names component boss " + IdentifierText(action.component.Get()) + ", which is not defined";
  for (const InterfaceEntry& entry : *interfaces) {
    if (entry.iid == IID_IACTIONCOMPONENT) return {};
  }
  return "action " + action.name + " names component boss " + IdentifierText(action.component.Get()) +
         ", which has no action component";
}

}  // namespace

std::string CheckActionResources(const ResourceSet& resources, const ObjectRegistry& registry) {
  std::set<ActionID> ids;
  std::set<std::string> names;
  for (const ActionDefinition& action : resources.actions) {
    if (!ids.insert(action.id).second || registry.Actions().Find(action.id) != nullptr)
      return "action " + IdentifierText(action.id.Get()) + " is declared twice";
    if (!names.insert(action.name).second || registry.Actions().FindByName(action.name) != nullptr)
      return "action name " + action.name + " is declared twice";
  }
  for (const ActionDefinition& action : resources.actions) {
    std::string problem = CheckComponent(action, resources, registry);
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace host
