#include "actions/ActionTable.h"

namespace host {

void ActionTable::Add(ActionDefinition definition) {
  const ActionID id = definition.id;
  if (!actions_.emplace(id, std::move(definition)).second) return;
  order_.push_back(id);
}

const ActionDefinition* ActionTable::Find(ActionID id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : &found->second;
}

const ActionDefinition* ActionTable::FindByName(const std::string& name) const {
  for (const auto& [id, definition] : actions_) {
    if (definition.name == name) return &definition;
  }
  return nullptr;
}

}  // namespace host
