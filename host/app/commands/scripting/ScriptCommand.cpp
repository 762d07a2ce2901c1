// vchost script: one script request, as a script of the Korvex panel or of a
// designer makes it:
//   script [--doc DOC] [--on app|document|prefs|link:UID] get NAME
//   script ... set NAME VALUE     (VALUE "-": read from standard input)
//   script ... call NAME [PARAM=VALUE ...]
//   script --list
// NAME and PARAM are scripting names or codes in single quotes ("'pKAS'").
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "Commands.h"
#include "HostScripting.h"
#include "IDataBase.h"
#include "JSONOutput.h"
#include "OpenDocuments.h"
#include "ScriptErrors.h"
#include "ScriptListing.h"
#include "ScriptValueOutput.h"
#include "UIDArgument.h"

namespace vchost_app {
namespace {

using vchost::ScriptNameKind;
using vchost::Scripting;

constexpr const char* kUsage =
    "script [--doc DOC] [--on app|document|prefs|link:UID] get NAME | set NAME VALUE | call NAME [PARAM=VALUE ...], "
    "or script --list";

struct ScriptArguments {
  std::string document;  // --doc
  std::string on;        // --on; empty: the document when one is given, else the application
  bool list = false;
  std::string verb;
  std::vector<std::string> words;  // after the verb
};

int Usage(const std::string& why) {
  ReportError("usage", why + "; usage: vchost " + kUsage);
  return 2;
}

// False when the arguments are malformed (reported).
bool ParseArguments(const CommandArguments& args, ScriptArguments& out) {
  out.list = args.Has("--list");
  out.document = args.Value("--doc").value_or(std::string());
  out.on = args.Value("--on").value_or(std::string());
  if (!args.words.empty()) {
    const std::string& verb = args.words.front();
    if (verb != "get" && verb != "set" && verb != "call") {
      Usage("unexpected " + verb);
      return false;
    }
    out.verb = verb;
    out.words.assign(args.words.begin() + 1, args.words.end());
  }
  if (out.list) return true;
  const bool knownObject = out.on.empty() || out.on == "app" || out.on == "document" || out.on == "prefs" ||
                           (out.on.rfind("link:", 0) == 0 && ParseUID(out.on.substr(5)));
  if (!knownObject) {
    Usage("--on " + vchost::OneLine(out.on) + ": no such object (--on takes app, document, prefs or link:UID)");
    return false;
  }
  const std::size_t wanted = out.verb == "get" ? 1 : out.verb == "set" ? 2 : 1;
  const bool fits = out.verb == "call" ? !out.words.empty() : out.words.size() == wanted;
  if (out.verb.empty() || !fits) {
    Usage(out.verb.empty() ? "no request given" : "wrong number of arguments for " + out.verb);
    return false;
  }
  return true;
}

int ScriptFailure(ErrorCode code, const std::string& message) {
  ReportError("script", std::to_string(code) + " " + message);
  return 1;
}

// The object a preference property of the application answers.
InterfacePtr<IScript> PreferenceObject(std::string& why) {
  const auto preferences = Scripting::PreferenceObjects();
  if (preferences.empty()) {
    why = "no loaded plug-in defines a preference object";
    return {};
  }
  vchost::ScriptResult result = Scripting::Get(Scripting::Application(), preferences.front().second);
  IScript* object = nullptr;
  if (result.code != kSuccess || result.value.GetObject(object) != kSuccess) {
    why = result.message;
    return {};
  }
  object->AddRef();
  return InterfacePtr<IScript>(object);
}

// The request's target; null with `why` set when there is none.
InterfacePtr<IScript> FindTarget(const ScriptArguments& arguments, IDataBase* document, std::string& why) {
  const std::string on = arguments.on.empty() ? (document != nullptr ? "document" : "app") : arguments.on;
  if (on == "app") return Scripting::Application();
  if (on == "prefs") return PreferenceObject(why);
  if (document == nullptr) {
    why = "--on " + on + " needs --doc DOC";
    return {};
  }
  if (on == "document") return Scripting::Document(document);
  std::optional<UID> uid = on.rfind("link:", 0) == 0 ? ParseUID(on.substr(5)) : std::nullopt;
  if (!uid) {
    why = "--on takes app, document, prefs or link:UID";
    return {};
  }
  InterfacePtr<IScript> link = Scripting::Object(UIDRef(document, *uid));
  if (!link || link->GetObjectType() != kLinkObjectScriptElement) {
    why = "the document has no link " + std::to_string(*uid);
    return {};
  }
  return link;
}

// The most a value read from standard input may hold: a token is a few
// kilobytes, and a stream without end (a device) must not fill the memory.
constexpr std::size_t kLongestInputValue = std::size_t{1} << 20;

// The value on standard input, without its line end; false when it holds
// more than kLongestInputValue bytes.
bool ReadStandardInput(std::string& text) {
  text.clear();
  for (int character = std::cin.get(); character != std::char_traits<char>::eof(); character = std::cin.get()) {
    if (text.size() == kLongestInputValue) return false;
    text.push_back(static_cast<char>(character));
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

// The value `text` for data type `type`; false when it is none (reported).
bool MakeValue(const std::string& type, const std::string& text, ScriptData& value, int& status) {
  std::string why;
  std::string given = text;
  if (text == "-" && !ReadStandardInput(given)) {
    status = Usage("more than 1 MiB on standard input for the value \"-\"");
    return false;
  }
  // "-" is how a secret is handed over; nothing read means the step that
  // should have written it failed, and setting an empty value would silently
  // wipe the stored one. An empty value is given as an empty argument.
  if (text == "-" && given.empty()) {
    status = Usage("nothing was read from standard input for the value \"-\"");
    return false;
  }
  if (Scripting::ParseValue(type, given, value, why)) return true;
  status = ScriptFailure(kScriptConvertError, why);
  return false;
}

// The parameter named `name` of `method`: its ID and type.
const vchost::ScriptParameterEntry* FindParameter(const vchost::ScriptEntry& method, const std::string& name) {
  std::optional<ScriptID> code = Scripting::FindID(ScriptNameKind::kParameter, name);
  for (const vchost::ScriptParameterEntry& parameter : method.parameters) {
    if (parameter.name == name || (code && parameter.id == *code)) return &parameter;
  }
  return nullptr;
}

int Print(const vchost::ScriptResult& result, bool json) {
  if (result.code != kSuccess) return ScriptFailure(result.code, result.message);
  if (json) {
    PrintJSON(ScriptValueJSON(result.value));
  } else if (result.value.GetKind() != ScriptData::Kind::kEmpty) {
    std::printf("%s\n", ScriptValueText(result.value).c_str());
  }
  return 0;
}

int RunGetOrSet(const ScriptArguments& arguments, IScript* target, bool json) {
  std::optional<ScriptID> property = Scripting::FindID(ScriptNameKind::kProperty, arguments.words[0]);
  if (!property) return Usage("unknown property " + arguments.words[0]);
  if (arguments.verb == "get") return Print(Scripting::Get(target, *property), json);
  const vchost::ScriptEntry* entry = Scripting::FindEntry(ScriptNameKind::kProperty, *property);
  ScriptData value;
  int status = 0;
  if (!MakeValue(entry != nullptr ? entry->type : "text", arguments.words[1], value, status)) return status;
  return Print(Scripting::Set(target, *property, value), json);
}

int RunCall(const ScriptArguments& arguments, IScript* target, bool json) {
  std::optional<ScriptID> method = Scripting::FindID(ScriptNameKind::kMethod, arguments.words[0]);
  const vchost::ScriptEntry* entry = method ? Scripting::FindEntry(ScriptNameKind::kMethod, *method) : nullptr;
  if (!method) return Usage("unknown method " + arguments.words[0]);
  Scripting::Parameters parameters;
  for (std::size_t index = 1; index < arguments.words.size(); ++index) {
    const std::string& word = arguments.words[index];
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) return Usage("a parameter is written PARAM=VALUE: " + word);
    const vchost::ScriptParameterEntry* parameter = entry ? FindParameter(*entry, word.substr(0, equals)) : nullptr;
    if (parameter == nullptr) return Usage("unknown parameter " + word.substr(0, equals));
    ScriptData value;
    int status = 0;
    if (!MakeValue(parameter->type, word.substr(equals + 1), value, status)) return status;
    parameters.emplace_back(parameter->id, value);
  }
  return Print(Scripting::Call(target, *method, parameters), json);
}

}  // namespace

int RunScriptCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  ScriptArguments arguments;
  if (!ParseArguments(args, arguments)) return 2;
  if (arguments.list) return PrintScriptListing(json);
  IDataBase* document = nullptr;
  if (!arguments.document.empty()) {
    std::string error;
    document = UseDocument(session, arguments.document, error);
    if (document == nullptr) {
      ReportError("script", error);
      return 1;
    }
  }
  std::string why;
  InterfacePtr<IScript> target = FindTarget(arguments, document, why);
  if (!target) {
    ReportError("script", why);
    return why.rfind("--on", 0) == 0 ? 2 : 1;
  }
  const int status = arguments.verb == "call" ? RunCall(arguments, target, json) : RunGetOrSet(arguments, target, json);
  target.reset();
  session.RunUntilIdle();
  // A document the request changed is saved, as a script's host keeps it.
  std::string error;
  if (document != nullptr && !SaveIfChanged(session, document, error)) {
    ReportError("script", "saving " + arguments.document + ": " + error);
    return 1;
  }
  return status;
}

}  // namespace vchost_app
