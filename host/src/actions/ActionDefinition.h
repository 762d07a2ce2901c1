// A menu action as a plug-in's resources declare it.
#pragma once

#include <string>

#include "PMTypes.h"

namespace host {

struct ActionDefinition {
  ActionID id;
  ClassID component;     // the boss carrying the IActionComponent that performs it
  std::string name;      // unique among all actions: how the command line names it
  std::string title;     // string key of the menu title
  std::string menuPath;  // the menu it appears under; empty: in no menu
  std::string owner{};   // the plug-in that declared it; set when loaded
};

}  // namespace host
