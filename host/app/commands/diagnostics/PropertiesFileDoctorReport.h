// The properties file's part of `vchost doctor`: where it is, whether it was
// read, and which of its lines were ignored or kept with a value that cannot
// work, as the model plug-in's reader found at start-up.
#pragma once

#include <nlohmann/json.hpp>

namespace vchost_app {

// Adds to report["folders"]: "properties_file" (path or null),
// "properties_read" (bool), "properties_state" ("read", "not found", "empty"
// or "unreadable: WHY"); and to `report`: "properties_lines": {"ignored",
// "warnings"}, each a list of {"line", "key", "reason"}, with
// "ignored_not_listed" and "warnings_not_listed" counts. Null members when
// the plug-in's properties are missing. Main thread, in a running session.
void AddPropertiesFileDoctorReport(nlohmann::json& report);

// Prints the properties-file lines of the report as plain text.
void PrintPropertiesFileDoctorReport(const nlohmann::json& report);

}  // namespace vchost_app
