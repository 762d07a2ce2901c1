// What a boss is made of, as the resources of the host and the plug-ins declare it.
#pragma once

#include <string>
#include <vector>

#include "PMTypes.h"

namespace host {

struct InterfaceEntry {
  PMIID iid;
  ImplementationID implementation;
  std::string owner{};  // the plug-in (or "host") that gave the boss this interface; set when registered
};

struct BossDefinition {
  ClassID id;
  std::string name;
  std::string owner{};  // the plug-in (or "host") that defined the boss
  std::vector<InterfaceEntry> interfaces;  // in order; add-ins are appended
  std::vector<ServiceID> services;         // signals or services answered, from resources
};

}  // namespace host
