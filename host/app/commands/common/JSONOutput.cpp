/*
 * Serializes JSON for printing; the replace handler matters because dump throws on invalid UTF-8
 * by default.
 */
#include "JSONOutput.h"

#include <cstdio>

namespace vchost_app {

void PrintJSON(const nlohmann::json& report) {
  std::printf("%s\n", report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

std::string PlainText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // An indent of -1 keeps arrays and objects on one line.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vchost_app
