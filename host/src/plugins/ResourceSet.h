// A plug-in's resources, parsed: its bosses, add-ins to other bosses, menu
// actions, string tables and scripting.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/ActionDefinition.h"
#include "objectmodel/BossDefinition.h"
#include "scripting/ScriptResources.h"

namespace host {

struct AddIn {
  ClassID target;
  std::vector<InterfaceEntry> interfaces;
};

struct ResourceSet {
  uint32 prefix = 0;
  std::vector<BossDefinition> bosses;
  std::vector<AddIn> addIns;
  std::vector<ActionDefinition> actions;
  // locale -> key -> text
  std::map<std::string, std::map<std::string, std::string>> strings;
  ScriptResourceSet scripting;
};

// Parses resource text (JSON). Identifiers are numbers, hexadecimal texts
// ("0x164D00") or the names of the host's own identifiers ("kSessionBoss",
// "IID_IK2SERVICEPROVIDER"). Null with `error` set on any malformed entry.
std::optional<ResourceSet> ParseResources(std::string_view text, const std::string& owner, std::string& error);

}  // namespace host
