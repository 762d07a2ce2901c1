/*
 * Turns a plug-in's JSON resource text into a ResourceSet. ParseResources goes through the
 * top-level sections, all of them optional, and each list entry is handed to a reader that fills
 * one structure; identifiers in them pass through ReadIdentifier. The first problem sets `error`
 * and ends the parse, so the caller gets a complete set or none. Only the form is judged here;
 * whether bosses and implementations exist or clash is checked by the loader against its registry.
 */
#include "plugins/ResourceSet.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "objectmodel/HostNames.h"

namespace host {
namespace {

using nlohmann::json;

// Reads one identifier in `space`; false with `error` set when it is missing,
// malformed, zero or not a known host name.
bool ReadIdentifier(const json& value, IdentifierSpace space, const char* what, uint32& out, std::string& error) {
  // The JSON library parses whole numbers without a sign as unsigned. A value such as -5 or 1.5
  // skips this branch and, not being a text either, is refused below.
  if (value.is_number_unsigned()) {
    uint64 number = value.get<uint64>();
    // Read as 64 bits so that a number too large is refused instead of wrapping: 4294967297 would
    // otherwise become 1.
    if (number == 0 || number > 0xFFFFFFFFu) {
      error = std::string(what) + " out of range";
      return false;
    }
    out = static_cast<uint32>(number);
    return true;
  }
  if (!value.is_string()) {
    error = std::string(what) + " must be a number or a text";
    return false;
  }
  const std::string text = value.get<std::string>();
  // A bare "0x" is too short for this branch and is looked up as a name instead.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint32 number = 0;
    auto [end, status] = std::from_chars(text.data() + 2, text.data() + text.size(), number, 16);
    // Parsing must consume the whole text: "0x1A2B" gives 6699, while "0x12G" stops at the G and
    // is refused. More than 32 bits, as in "0x1FFFFFFFF", comes back as a status error.
    if (status != std::errc() || end != text.data() + text.size() || number == 0) {
      error = std::string(what) + " \"" + text + "\" is not a valid hexadecimal identifier";
      return false;
    }
    out = number;
    return true;
  }
  std::optional<uint32> named = LookUpHostName(space, text);
  if (!named) {
    error = std::string(what) + " \"" + text + "\" is not a host identifier";
    return false;
  }
  out = *named;
  return true;
}

bool ReadInterfaces(const json& list, std::vector<InterfaceEntry>& out, std::string& error) {
  if (!list.is_array()) {
    error = "\"interfaces\" must be a list";
    return false;
  }
  for (const json& entry : list) {
    // The keys are tested first because operator[] on a const JSON object requires the key to
    // exist.
    if (!entry.is_object() || !entry.contains("iid") || !entry.contains("impl")) {
      error = "an interface entry needs \"iid\" and \"impl\"";
      return false;
    }
    uint32 iid = 0;
    uint32 implementation = 0;
    if (!ReadIdentifier(entry["iid"], IdentifierSpace::kInterface, "interface ID", iid, error)) return false;
    if (!ReadIdentifier(entry["impl"], IdentifierSpace::kImplementation, "implementation ID", implementation, error))
      return false;
    // The entry's owner stays empty here; the registry fills it in when the boss or add-in is
    // added.
    out.push_back(InterfaceEntry{PMIID{iid}, ImplementationID{implementation}});
  }
  return true;
}

bool ReadBoss(const json& entry, BossDefinition& boss, std::string& error) {
  if (!entry.is_object() || !entry.contains("class") || !entry.contains("name")) {
    error = "a boss needs \"class\" and \"name\"";
    return false;
  }
  uint32 id = 0;
  if (!ReadIdentifier(entry["class"], IdentifierSpace::kClass, "class ID", id, error)) return false;
  if (!entry["name"].is_string()) {
    error = "a boss name must be a text";
    return false;
  }
  // Set before the lists are read, so that their error messages can name the boss.
  boss.id = ClassID{id};
  boss.name = entry["name"].get<std::string>();
  if (entry.contains("interfaces") && !ReadInterfaces(entry["interfaces"], boss.interfaces, error)) {
    error = "boss " + boss.name + ": " + error;
    return false;
  }
  if (entry.contains("services")) {
    if (!entry["services"].is_array()) {
      error = "boss " + boss.name + ": \"services\" must be a list";
      return false;
    }
    for (const json& service : entry["services"]) {
      uint32 value = 0;
      if (!ReadIdentifier(service, IdentifierSpace::kService, "service ID", value, error)) return false;
      boss.services.push_back(ServiceID{value});
    }
  }
  return true;
}

bool ReadAddIn(const json& entry, AddIn& addIn, std::string& error) {
  if (!entry.is_object() || !entry.contains("class")) {
    error = "an add-in needs \"class\"";
    return false;
  }
  uint32 target = 0;
  if (!ReadIdentifier(entry["class"], IdentifierSpace::kClass, "add-in class ID", target, error)) return false;
  addIn.target = ClassID{target};
  // An add-in without "interfaces" is accepted and has an empty list.
  return !entry.contains("interfaces") || ReadInterfaces(entry["interfaces"], addIn.interfaces, error);
}

// An action: {"id", "component" (its component's boss), "name", "title"
// (string key), optional "menu" (the menu path)}.
bool ReadAction(const json& entry, ActionDefinition& action, std::string& error) {
  if (!entry.is_object() || !entry.contains("id") || !entry.contains("component") || !entry.contains("name") ||
      !entry.contains("title")) {
    error = "an action needs \"id\", \"component\", \"name\" and \"title\"";
    return false;
  }
  uint32 id = 0;
  uint32 component = 0;
  if (!ReadIdentifier(entry["id"], IdentifierSpace::kAction, "action ID", id, error)) return false;
  if (!ReadIdentifier(entry["component"], IdentifierSpace::kClass, "action component class ID", component, error))
    return false;
  // "name" and "title" are known to be present by now; "menu" may be missing, but if given it must
  // not be empty.
  for (const char* key : {"name", "title", "menu"}) {
    if (entry.contains(key) && (!entry[key].is_string() || entry[key].get<std::string>().empty())) {
      error = std::string("action \"") + key + "\" must be a text that is not empty";
      return false;
    }
  }
  action.id = ActionID{id};
  action.component = ClassID{component};
  action.name = entry["name"].get<std::string>();
  action.title = entry["title"].get<std::string>();
  if (entry.contains("menu")) action.menuPath = entry["menu"].get<std::string>();
  return true;
}

// Reads the list `key` of `document`, when present, with `readItem` for each entry.
template <typename Item>
bool ReadList(const json& document, const char* key, std::vector<Item>& out,
              bool (*readItem)(const json&, Item&, std::string&), std::string& error) {
  // A missing list counts as an empty one.
  if (!document.contains(key)) return true;
  const json& list = document[key];
  if (!list.is_array()) {
    error = "\"" + std::string(key) + "\" must be a list";
    return false;
  }
  for (const json& entry : list) {
    // Each entry starts from a fresh item. Items read before a failure remain in `out`, but
    // ParseResources then discards the whole set.
    Item item;
    if (!readItem(entry, item, error)) return false;
    out.push_back(std::move(item));
  }
  return true;
}

bool ReadStrings(const json& tables, ResourceSet& resources, std::string& error) {
  if (!tables.is_object()) {
    error = "\"strings\" must map locales to tables";
    return false;
  }
  for (const auto& [locale, table] : tables.items()) {
    if (!table.is_object()) {
      error = "string table " + locale + " must map keys to texts";
      return false;
    }
    for (const auto& [key, text] : table.items()) {
      if (!text.is_string()) {
        error = "string " + key + " in " + locale + " must be a text";
        return false;
      }
      // The locale's table is created by its first text, so a locale with an empty table leaves no
      // entry.
      resources.strings[locale][key] = text.get<std::string>();
    }
  }
  return true;
}

}  // namespace

std::optional<ResourceSet> ParseResources(std::string_view text, const std::string& owner, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, tested below. Well-formed
  // JSON that is not an object, such as a list, is refused by the same test.
  json document = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    error = "resources are not valid JSON";
    return std::nullopt;
  }
  ResourceSet resources;
  if (document.contains("prefix") &&
      !ReadIdentifier(document["prefix"], IdentifierSpace::kClass, "prefix", resources.prefix, error))
    return std::nullopt;
  if (!ReadList(document, "bosses", resources.bosses, ReadBoss, error)) return std::nullopt;
  // AddBoss later copies this owner to the boss's interface entries, which is how a clash message
  // can name the plug-in an interface came from.
  for (BossDefinition& boss : resources.bosses) boss.owner = owner;
  if (!ReadList(document, "addins", resources.addIns, ReadAddIn, error)) return std::nullopt;
  if (!ReadList(document, "actions", resources.actions, ReadAction, error)) return std::nullopt;
  for (ActionDefinition& action : resources.actions) action.owner = owner;
  if (document.contains("strings") && !ReadStrings(document["strings"], resources, error)) return std::nullopt;
  if (document.contains("scripting") && !ParseScriptResources(document["scripting"], resources.scripting, error))
    return std::nullopt;
  return resources;
}

}  // namespace host
