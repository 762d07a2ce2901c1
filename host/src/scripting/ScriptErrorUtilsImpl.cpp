// The host's script error utilities (IScriptErrorUtils on the utilities boss).
#include <string>

#include "CPMUnknown.h"
#include "HostScripting.h"
#include "IScriptErrorUtils.h"
#include "IScriptRequestData.h"
#include "PlugIn.h"
#include "ScriptErrors.h"
#include "scripting/ScriptErrorText.h"

namespace host {
namespace {

// Tries the getters in turn and uses the first that accepts the value. Booleans, files, objects
// and empty values match none of them and are described by their kind alone, such as "boolean".
std::string ValueText(const ScriptData& value) {
  int32 integer = 0;
  double real = 0;
  WideString text;
  ScriptID enumerator;
  // The kind is tested as well because GetInt32 also accepts whole reals. Without the test a real
  // 3.0 would read "3" instead of "3.000000".
  if (value.GetKind() == ScriptData::Kind::kInt32 && value.GetInt32(integer) == kSuccess) return std::to_string(integer);
  if (value.GetReal(real) == kSuccess) return std::to_string(real);
  if (value.GetWideString(text) == kSuccess) {
    std::string quoted(1, '"');
    quoted.append(text.GetSystemString()).push_back('"');
    return quoted;
  }
  if (value.GetEnumeration(enumerator) == kSuccess) return vchost::Scripting::NameOf(vchost::ScriptNameKind::kEnumerator, enumerator);
  return ScriptData::KindName(value.GetKind());
}

// Hands `code` back unchanged, so a provider can record the message and return the error in one
// statement. Without a request the message is dropped and the code still returned.
ErrorCode Report(IScriptRequestData* request, ErrorCode code, const std::string& text) {
  if (request != nullptr) {
    PMString message(text);
    message.SetTranslatable(kFalse);
    request->SetErrorString(message);
  }
  return code;
}

}  // namespace

// Builds the messages for failed script requests. The methods differ only in their wording and
// code; each ends in Report, which stores the text on the request.
class ScriptErrorUtilsImpl : public CPMUnknown<IScriptErrorUtils> {
 public:
  explicit ScriptErrorUtilsImpl(IPMUnknown* boss) : CPMUnknown<IScriptErrorUtils>(boss) {}

  ErrorCode SetOutOfRangeErrorData(IScriptRequestData* request, const ScriptData& value) override {
    const std::string property =
        request != nullptr ? vchost::Scripting::NameOf(vchost::ScriptNameKind::kProperty, request->GetRequestID()) : "";
    return Report(request, kScriptOutOfRangeError, "Value out of range for " + property + ": " + ValueText(value) + ".");
  }

  ErrorCode SetMissingParameterErrorData(IScriptRequestData* request, ScriptID parameter) override {
    return Report(request, kScriptMissingParameterError,
                  "Missing required parameter " + vchost::Scripting::NameOf(vchost::ScriptNameKind::kParameter, parameter) + ".");
  }

  ErrorCode SetConvertErrorData(IScriptRequestData* request, ScriptID id, ScriptData::Kind expected) override {
    std::string name = vchost::Scripting::NameOf(vchost::ScriptNameKind::kParameter, id);
    // The ID may belong to a method's parameter or to a property. Parameters are tried first, so
    // an ID used for both is reported under its parameter name.
    if (vchost::Scripting::FindEntry(vchost::ScriptNameKind::kParameter, id) == nullptr)
      name = vchost::Scripting::NameOf(vchost::ScriptNameKind::kProperty, id);
    return Report(request, kScriptConvertError,
                  "Invalid value for " + name + ": expected " + ScriptData::KindName(expected) + ".");
  }

  ErrorCode SetErrorData(IScriptRequestData* request, ErrorCode code) override {
    return Report(request, code, ScriptErrorText(code));
  }
};

CREATE_PMINTERFACE(ScriptErrorUtilsImpl, kScriptErrorUtilsImpl.Get());

}  // namespace host
