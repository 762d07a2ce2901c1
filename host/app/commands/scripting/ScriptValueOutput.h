// How vchost script shows the values of script requests.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "ScriptData.h"

namespace vchost_app {

// Text: as it stands; a file: its path; a number in decimal (a whole real
// number without a fraction); true/false; an enumerator or an object type
// by its scripting name; an object as "TYPE UID" (or "TYPE" when it is not
// stored in a database). Empty: "".
std::string ScriptValueText(const ScriptData& value);
// The same as a JSON value; an object is {"object": TYPE, "uid": UID or null}.
nlohmann::json ScriptValueJSON(const ScriptData& value);

}  // namespace vchost_app
