/*
 * Prints the script IDs known to the scripting layer. Each entry first becomes a JSON object, and
 * both outputs are made from it: JSON mode prints them together under one key, text mode writes a
 * line for each, with a method's parameters indented below. A key renamed or dropped where the
 * object is built must therefore be changed in the text rendering too.
 */
#include "ScriptListing.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "HostScripting.h"
#include "JSONOutput.h"

namespace vchost_app {
namespace {

const char* KindName(vchost::ScriptNameKind kind) {
  switch (kind) {
    case vchost::ScriptNameKind::kProperty: return "property";
    case vchost::ScriptNameKind::kMethod: return "method";
    case vchost::ScriptNameKind::kParameter: return "parameter";
    case vchost::ScriptNameKind::kEnumerator: return "enumerator";
    case vchost::ScriptNameKind::kObjectType: return "object type";
  }
  // Reached only by a value outside the enumerators; as there is no default case, a compiler can
  // warn about a kind not named above.
  return "";
}

nlohmann::json EntryJSON(const vchost::ScriptEntry& entry) {
  nlohmann::json on = nlohmann::json::array();
  for (ScriptID type : entry.objectTypes) on.push_back(vchost::Scripting::NameOf(vchost::ScriptNameKind::kObjectType, type));
  nlohmann::json parameters = nlohmann::json::array();
  for (const vchost::ScriptParameterEntry& parameter : entry.parameters)
    parameters.push_back({{"id", ScriptIDCode(parameter.id)}, {"name", parameter.name}, {"type", parameter.type},
                          {"required", parameter.required}});
  nlohmann::json out{{"id", ScriptIDCode(entry.id)}, {"name", entry.name}, {"kind", KindName(entry.kind)},
                     {"owner", entry.owner}, {"on", on}};
  if (!entry.type.empty()) out["type"] = entry.type;
  if (entry.kind == vchost::ScriptNameKind::kProperty) out["read_only"] = entry.readOnly;
  // A method without parameters still gets an empty array; other kinds have no such key, which
  // EntryLine reads as no parameters.
  if (entry.kind == vchost::ScriptNameKind::kMethod) out["parameters"] = parameters;
  return out;
}

std::string Quoted(const nlohmann::json& id) {
  std::string quoted(1, '\'');
  quoted.append(id.get<std::string>()).push_back('\'');
  return quoted;
}

// The keys id, name, kind and on must exist, since reading a missing key of a const JSON object is
// undefined; the others are tested for or given a default. A read-only text property title with ID
// abcd on document gives: 'abcd'  title  property text, read-only  on document.
std::string EntryLine(const nlohmann::json& entry) {
  std::string line = Quoted(entry["id"]);
  line.append("  ").append(entry["name"].get<std::string>()).append("  ").append(entry["kind"].get<std::string>());
  if (entry.contains("type")) line.append(" ").append(entry["type"].get<std::string>());
  if (entry.value("read_only", false)) line.append(", read-only");
  std::string on;
  for (const auto& type : entry["on"]) on.append(on.empty() ? "" : ", ").append(type.get<std::string>());
  if (!on.empty()) line.append("  on ").append(on);
  for (const auto& parameter : entry.value("parameters", nlohmann::json::array())) {
    line.append("\n    ").append(Quoted(parameter["id"])).append("  ").append(parameter["name"].get<std::string>());
    line.append("  ").append(parameter["type"].get<std::string>());
    line.append(parameter["required"].get<bool>() ? ", required" : ", optional");
  }
  return line;
}

}  // namespace

int PrintScriptListing(bool json) {
  nlohmann::json entries = nlohmann::json::array();
  for (const vchost::ScriptEntry& entry : vchost::Scripting::Entries()) entries.push_back(EntryJSON(entry));
  if (json) {
    PrintJSON(nlohmann::json{{"script_ids", entries}});
    return 0;
  }
  for (const nlohmann::json& entry : entries) std::printf("%s\n", EntryLine(entry).c_str());
  return 0;
}

}  // namespace vchost_app
