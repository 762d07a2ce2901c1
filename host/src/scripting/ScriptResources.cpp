/*
 * Turns the "scripting" part of a plug-in's JSON into typed resources. ParseScriptResources reads
 * three optional lists through ReadList, which hands each element to the reader for its kind;
 * those readers are built from small ones for codes, names, types and classes. Each reader returns
 * false with `error` set at the first problem, and the callers stop there. Only the form of the
 * data is checked: whether the object types exist and the IDs are free is left to
 * ScriptCatalog::Check.
 */
#include "scripting/ScriptResources.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "objectmodel/HostNames.h"

namespace host {
namespace {

using nlohmann::json;

constexpr std::array kTypes{"text", "file", "int32", "real", "number", "boolean", "enumeration", "object"};

// The length is checked before the four bytes are indexed, and `contains` comes before the lookup
// because reading a missing key of a constant JSON object is undefined. `contains` is false for a
// value that is not an object, so such an item is refused here too.
bool ReadCode(const json& entry, const char* key, ScriptID& out, std::string& error) {
  if (!entry.contains(key) || !entry[key].is_string() || entry[key].get<std::string>().size() != 4) {
    error = std::string("\"") + key + "\" must be a four-character code";
    return false;
  }
  const std::string code = entry[key].get<std::string>();
  const char chars[5] = {code[0], code[1], code[2], code[3], 0};
  out = ScriptIDFromCode(chars);
  return true;
}

bool ReadName(const json& entry, std::string& out, std::string& error) {
  if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
    error = "a script entry needs a \"name\"";
    return false;
  }
  out = entry["name"].get<std::string>();
  return true;
}

// Without `required` a missing type is accepted and `out` stays as it was, which lets a method
// omit it. A type that is present must be known in either case.
bool ReadType(const json& entry, bool required, std::string& out, std::string& error) {
  if (!entry.contains("type")) {
    if (required) error = "a property or parameter needs a \"type\"";
    return !required;
  }
  // A type that is not a text becomes an empty one, which matches no known type and so ends in the
  // error below.
  out = entry["type"].is_string() ? entry["type"].get<std::string>() : std::string();
  for (const char* known : kTypes) {
    if (out == known) return true;
  }
  error = "unknown script data type \"" + out + "\"";
  return false;
}

// A missing list is no error. For an item, an empty result means that the provider's own list
// applies.
bool ReadObjectTypeNames(const json& entry, std::vector<std::string>& out, std::string& error) {
  if (!entry.contains("on")) return true;
  if (!entry["on"].is_array()) {
    error = "\"on\" must list object types";
    return false;
  }
  for (const json& name : entry["on"]) {
    if (!name.is_string()) {
      error = "an object type must be a text";
      return false;
    }
    out.push_back(name.get<std::string>());
  }
  return true;
}

bool ReadParameters(const json& method, vchost::ScriptEntry& entry, std::string& error) {
  if (!method.contains("parameters")) return true;
  if (!method["parameters"].is_array()) {
    error = "\"parameters\" must be a list";
    return false;
  }
  for (const json& item : method["parameters"]) {
    vchost::ScriptParameterEntry parameter;
    if (!ReadCode(item, "id", parameter.id, error) || !ReadName(item, parameter.name, error) ||
        !ReadType(item, true, parameter.type, error))
      return false;
    if (item.contains("required") && !item["required"].is_boolean()) {
      error = "\"required\" must be true or false";
      return false;
    }
    parameter.required = item.contains("required") && item["required"].get<bool>();
    entry.parameters.push_back(parameter);
  }
  return true;
}

// A property must have a type, a method need not. "access" is checked for both but affects
// properties only, which are writable unless it says "read". Parameters are read for methods
// alone; on a property they are ignored.
bool ReadItem(const json& item, vchost::ScriptNameKind kind, ScriptProviderResource::Item& out, std::string& error) {
  out.entry.kind = kind;
  if (!ReadCode(item, "id", out.entry.id, error) || !ReadName(item, out.entry.name, error)) return false;
  const bool property = kind == vchost::ScriptNameKind::kProperty;
  if (!ReadType(item, property, out.entry.type, error)) return false;
  if (item.contains("access") && (!item["access"].is_string() || (item["access"] != "read" && item["access"] != "read-write"))) {
    error = "\"access\" must be \"read\" or \"read-write\"";
    return false;
  }
  out.entry.readOnly = property && item.contains("access") && item["access"] == "read";
  if (!ReadObjectTypeNames(item, out.on, error)) return false;
  return property || ReadParameters(item, out.entry, error);
}

bool ReadItems(const json& provider, const char* key, vchost::ScriptNameKind kind,
               std::vector<ScriptProviderResource::Item>& out, std::string& error) {
  if (!provider.contains(key)) return true;
  if (!provider[key].is_array()) {
    error = std::string("\"") + key + "\" must be a list";
    return false;
  }
  for (const json& item : provider[key]) {
    ScriptProviderResource::Item read;
    if (!ReadItem(item, kind, read, error)) return false;
    out.push_back(std::move(read));
  }
  return true;
}

// Accepts a host class name or a text starting with "0x". Zero doubles as the mark of failure, so
// a class ID of zero is refused as well.
bool ReadClass(const json& value, ClassID& out, std::string& error) {
  if (!value.is_string()) {
    error = "a script class must be a hexadecimal text";
    return false;
  }
  const std::string text = value.get<std::string>();
  std::optional<uint32> named = LookUpHostName(IdentifierSpace::kClass, text);
  uint32 number = named.value_or(0);
  if (!named && text.size() > 2 && text.rfind("0x", 0) == 0) {
    // from_chars takes no "0x", so parsing starts two characters in. It must also reach the end of
    // the text: "0x12G" stops at the G and is refused, as is a number too large for 32 bits.
    auto [end, status] = std::from_chars(text.data() + 2, text.data() + text.size(), number, 16);
    if (status != std::errc() || end != text.data() + text.size()) number = 0;
  }
  if (number == 0) {
    error = "script class \"" + text + "\" is not a class ID";
    return false;
  }
  out = ClassID{number};
  return true;
}

bool ReadProvider(const json& item, ScriptProviderResource& provider, std::string& error) {
  if (!item.is_object() || !item.contains("boss") || !ReadClass(item["boss"], provider.boss, error)) {
    // ReadClass has already explained a bad value. The general text is only for an entry that is
    // no object or lacks the key, so `error` must be empty on entry.
    if (error.empty()) error = "a script provider needs its \"boss\"";
    return false;
  }
  return ReadObjectTypeNames(item, provider.on, error) &&
         ReadItems(item, "properties", vchost::ScriptNameKind::kProperty, provider.properties, error) &&
         ReadItems(item, "methods", vchost::ScriptNameKind::kMethod, provider.methods, error);
}

bool ReadObject(const json& item, ScriptObjectResource& object, std::string& error) {
  if (!ReadCode(item, "id", object.id, error) || !ReadName(item, object.name, error)) return false;
  if (!item.contains("class") || !ReadClass(item["class"], object.objectClass, error)) {
    if (error.empty()) error = "a script object type needs its \"class\"";
    return false;
  }
  // The key is optional. Without it `reachedBy` is left alone, and ScriptCatalog::Add records a
  // preference object only for a valid one.
  return !item.contains("reached_by") || ReadCode(item, "reached_by", object.reachedBy, error);
}

bool ReadEnumerator(const json& item, vchost::ScriptEntry& entry, std::string& error) {
  entry.kind = vchost::ScriptNameKind::kEnumerator;
  return ReadCode(item, "id", entry.id, error) && ReadName(item, entry.name, error);
}

// Adds the list's name to a reader's error, giving for instance: scripting objects: a script
// object type needs its "class". Elements read before the bad one remain in `out`.
template <typename Item>
bool ReadList(const json& scripting, const char* key, std::vector<Item>& out,
              bool (*readItem)(const json&, Item&, std::string&), std::string& error) {
  if (!scripting.contains(key)) return true;
  if (!scripting[key].is_array()) {
    error = std::string("scripting: \"") + key + "\" must be a list";
    return false;
  }
  for (const json& item : scripting[key]) {
    Item read;
    if (!item.is_object() || !readItem(item, read, error)) {
      if (error.empty()) error = "malformed entry";
      error = std::string("scripting ") + key + ": " + error;
      return false;
    }
    out.push_back(std::move(read));
  }
  return true;
}

}  // namespace

// Lists that are absent stay empty. After a failure `out` may be partly filled, so the caller must
// discard it.
bool ParseScriptResources(const json& scripting, ScriptResourceSet& out, std::string& error) {
  if (!scripting.is_object()) {
    error = "\"scripting\" must be an object";
    return false;
  }
  return ReadList(scripting, "objects", out.objects, ReadObject, error) &&
         ReadList(scripting, "enumerators", out.enumerators, ReadEnumerator, error) &&
         ReadList(scripting, "providers", out.providers, ReadProvider, error);
}

}  // namespace host
