// Every action the loaded plug-ins declared, in declaration order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "actions/ActionDefinition.h"

namespace host {

// Filled while plug-ins load, read afterwards. Main thread only.
class ActionTable {
 public:
  void Add(ActionDefinition definition);
  const ActionDefinition* Find(ActionID id) const;
  const ActionDefinition* FindByName(const std::string& name) const;
  const std::vector<ActionID>& Order() const { return order_; }

 private:
  std::map<ActionID, ActionDefinition> actions_;
  std::vector<ActionID> order_;
};

}  // namespace host
