// Printing the reports of the vchost commands.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace vchost_app {

// Prints `report` on standard output, indented by two spaces, then a line
// end. Text that is not valid UTF-8 (a file name or an argument as it was
// typed) is printed with U+FFFD in place of each bad byte rather than failing
// the command.
void PrintJSON(const nlohmann::json& report);

// A member's value for a plain-text line: a string without its quotes,
// anything else in its JSON form ("null", "true", 42).
std::string PlainText(const nlohmann::json& value);

}  // namespace vchost_app
