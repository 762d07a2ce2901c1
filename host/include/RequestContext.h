// The circumstances of one script request.
#pragma once

#include <string>

#include "ScriptInfo.h"

struct RequestContext {
  // The scripting version the script was written for.
  ScriptInfo::ScriptVersion version = ScriptInfo::kCurrentScriptVersion;
  // The folder relative file paths of the request are taken from (UTF-8);
  // empty: the process's working folder.
  std::string folder;
};
