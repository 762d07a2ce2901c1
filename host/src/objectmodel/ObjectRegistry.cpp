/*
 * Keeps implementations by ID and boss definitions by class ID, and builds objects from the two. A
 * definition only lists implementation IDs; NewBoss resolves them to registrations when an object
 * is wanted. Implementations must therefore be added before a boss naming them is created, and a
 * boss before an add-in can extend it.
 */
#include "objectmodel/ObjectRegistry.h"

#include "objectmodel/Boss.h"

namespace host {

const ImplementationRegistration* ObjectRegistry::FindImplementation(ImplementationID id) const {
  auto found = implementations_.find(id);
  return found == implementations_.end() ? nullptr : found->second;
}

const BossDefinition* ObjectRegistry::FindBoss(ClassID id) const {
  auto found = bosses_.find(id);
  return found == bosses_.end() ? nullptr : &found->second;
}

void ObjectRegistry::AddImplementation(const ImplementationRegistration* registration) {
  // Only the pointer is stored, so the registration must stay in memory as long as the registry
  // uses it. A second one with the same ID replaces the first.
  implementations_[registration->id] = registration;
}

void ObjectRegistry::AddBoss(BossDefinition definition) {
  ClassID id = definition.id;
  for (InterfaceEntry& entry : definition.interfaces) {
    if (entry.owner.empty()) entry.owner = definition.owner;
  }
  // emplace leaves an existing definition alone, so order_ holds each ID once. The ID was copied
  // above because the definition is moved from here.
  if (bosses_.emplace(id, std::move(definition)).second) order_.push_back(id);
}

bool ObjectRegistry::AddIn(ClassID target, const std::vector<InterfaceEntry>& interfaces, const std::string& owner) {
  auto found = bosses_.find(target);
  if (found == bosses_.end()) return false;
  for (InterfaceEntry entry : interfaces) {
    // The owner is overwritten even when the entry has one, unlike in AddBoss.
    entry.owner = owner;
    found->second.interfaces.push_back(std::move(entry));
  }
  return true;
}

Boss* ObjectRegistry::NewBoss(ClassID id) const {
  const BossDefinition* definition = FindBoss(id);
  if (definition == nullptr) return nullptr;
  // Runs parallel to definition->interfaces: the registration at index i belongs to the entry at
  // index i.
  std::vector<const ImplementationRegistration*> registrations;
  registrations.reserve(definition->interfaces.size());
  for (const InterfaceEntry& entry : definition->interfaces) {
    const ImplementationRegistration* registration = FindImplementation(entry.implementation);
    // Loading refuses resources that name unregistered implementations, so
    // every entry resolves; a miss here is a host defect.
    if (registration == nullptr) return nullptr;
    registrations.push_back(registration);
  }
  try {
    return new Boss(*definition, registrations);
  } catch (...) {
    // An implementation that cannot be built makes the whole boss unavailable.
    return nullptr;
  }
}

std::string ObjectRegistry::ImplementationName(ImplementationID id) const {
  const ImplementationRegistration* registration = FindImplementation(id);
  return registration == nullptr ? std::string() : std::string(registration->name);
}

}  // namespace host
