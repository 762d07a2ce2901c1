// Scripting::ParseValue: values of script requests written as text.
#include <charconv>
#include <cmath>
#include <limits>

#include "HostScripting.h"

namespace vchost {
namespace {

// The whole text has to be one decimal number that fits int32. from_chars skips no leading blanks
// and takes no plus sign, and the end check refuses leftovers, so "-3" passes while "12px" and
// "2147483648" fail.
bool ParseInt32(const std::string& text, ScriptData& value) {
  int32 number = 0;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (status != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value.SetInt32(number);
  return true;
}

// Follows the same whole-text rule; the finite check is needed because from_chars also reads "inf"
// and "nan" as numbers.
bool ParseReal(const std::string& text, ScriptData& value) {
  double number = 0;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (status != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(number)) return false;
  value.SetReal(number);
  return true;
}

bool ParseBoolean(const std::string& text, ScriptData& value) {
  if (text != "true" && text != "false") return false;
  value.SetBoolean(text == "true" ? kTrue : kFalse);
  return true;
}

bool ParseEnumerator(const std::string& text, ScriptData& value) {
  std::optional<ScriptID> enumerator = Scripting::FindID(ScriptNameKind::kEnumerator, text);
  if (!enumerator) return false;
  value.SetEnumeration(*enumerator);
  return true;
}

}  // namespace

// An unknown type matches no branch and fails with the same message as a bad value. `error` is
// written only on failure.
bool Scripting::ParseValue(const std::string& type, const std::string& text, ScriptData& value, std::string& error) {
  bool parsed = false;
  if (type == "text") {
    value.SetWideString(WideString(text));
    parsed = true;
  } else if (type == "file") {
    value.SetWideString(WideString(text));
    parsed = !text.empty();
  } else if (type == "int32") {
    parsed = ParseInt32(text, value);
  } else if (type == "real" || type == "number") {
    // Integers are tried first, so "12" becomes an int32, while "12.5" and "3000000000" fall
    // through to a real. A failed ParseInt32 leaves `value` untouched for the second try.
    parsed = ParseInt32(text, value) || ParseReal(text, value);
  } else if (type == "boolean") {
    parsed = ParseBoolean(text, value);
  } else if (type == "enumeration") {
    parsed = ParseEnumerator(text, value);
  }
  if (!parsed) error = "\"" + text + "\" is not a value of type " + type;
  return parsed;
}

}  // namespace vchost
