/*
 * Turns one script value into JSON or into text for the terminal. The kind of the value is decoded
 * once, in the JSON form, and the text form is derived from that result, so both show the same
 * names, paths and UIDs. Real numbers are the exception: their text is made from the value itself.
 */
#include "ScriptValueOutput.h"

#include <cmath>
#include <cstdio>

#include "CPMUnknown.h"
#include "HostScripting.h"

namespace vchost_app {
namespace {

std::string RealText(double value) {
  char text[64];
  // 12.0 gives "12" and 0.5 gives "0.5", while 17 digits let any other finite double be read back
  // exactly. The 1e18 bound keeps the digits within the buffer and sends infinity to the other
  // branch.
  if (std::trunc(value) == value && std::fabs(value) < 1e18) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.17g", value);
  }
  return text;
}

std::string ObjectTypeName(IScript* object) {
  return vchost::Scripting::NameOf(vchost::ScriptNameKind::kObjectType, object->GetObjectType());
}

}  // namespace

std::string ScriptValueText(const ScriptData& value) {
  nlohmann::json json = ScriptValueJSON(value);
  if (json.is_string()) return json.get<std::string>();
  if (json.is_null()) return "";
  if (json.is_object()) {
    const std::string type = json["object"].get<std::string>();
    return json["uid"].is_null() ? type : type + " " + std::to_string(json["uid"].get<uint32>());
  }
  double real = 0;
  // dump() would write the real number 3 as "3.0"; integers and booleans do go through it below.
  if (value.GetKind() == ScriptData::Kind::kReal && value.GetReal(real) == kSuccess) return RealText(real);
  return json.dump();
}

nlohmann::json ScriptValueJSON(const ScriptData& value) {
  WideString text;
  IDFile file;
  int32 integer = 0;
  double real = 0;
  bool16 flag = kFalse;
  ScriptID enumerator;
  IScript* object = nullptr;
  switch (value.GetKind()) {
    case ScriptData::Kind::kText: value.GetWideString(text); return text.GetSystemString();
    case ScriptData::Kind::kFile: value.GetFile(file, {}); return file.GetPath();
    case ScriptData::Kind::kInt32: value.GetInt32(integer); return integer;
    case ScriptData::Kind::kReal: value.GetReal(real); return real;
    case ScriptData::Kind::kBoolean: value.GetBoolean(flag); return flag != kFalse;
    case ScriptData::Kind::kEnumeration:
      value.GetEnumeration(enumerator);
      return vchost::Scripting::NameOf(vchost::ScriptNameKind::kEnumerator, enumerator);
    case ScriptData::Kind::kObject: {
      value.GetObject(object);
      const UID uid = GetUID(object);
      return nlohmann::json{{"object", ObjectTypeName(object)}, {"uid", uid == kInvalidUID ? nlohmann::json() : nlohmann::json(uid)}};
    }
    case ScriptData::Kind::kEmpty: break;
  }
  // An empty value becomes JSON null, which ScriptValueText turns into an empty string.
  return nullptr;
}

}  // namespace vchost_app
