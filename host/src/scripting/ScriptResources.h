// The scripting part of a plug-in's resources, as parsed: its script
// providers with the properties and methods they answer on which object
// types, its own object types and its enumerators.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "HostScripting.h"
#include "PMTypes.h"
#include "ScriptID.h"

namespace host {

struct ScriptObjectResource {
  ScriptID id;
  std::string name;
  ClassID objectClass;  // the boss of its script objects
  ScriptID reachedBy;   // the property of the application that answers one; invalid when none
};

// One script provider and what it answers. An object type is written as a
// host name ("application", "document", "link"), the name of an object type
// of the resources, or its four-character code.
struct ScriptProviderResource {
  ClassID boss;
  std::vector<std::string> on;  // default object types of its properties and methods
  struct Item {
    vchost::ScriptEntry entry;     // objectTypes left empty; see `on`
    std::vector<std::string> on;   // empty: the provider's
  };
  std::vector<Item> properties;
  std::vector<Item> methods;
};

struct ScriptResourceSet {
  std::vector<ScriptObjectResource> objects;
  std::vector<vchost::ScriptEntry> enumerators;
  std::vector<ScriptProviderResource> providers;
};

// Reads the "scripting" member of a plug-in's resources. Script IDs are
// four-character codes ("pKAS", "to  "). False with `error` set on a
// malformed entry.
bool ParseScriptResources(const nlohmann::json& scripting, ScriptResourceSet& out, std::string& error);

}  // namespace host
