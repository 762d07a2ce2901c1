// Script requests from outside the plug-ins: what vchost and tests use to
// act as a script does. This is the host's own runtime API, not part of what
// plug-ins call.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "IScript.h"
#include "InterfacePtr.h"
#include "RequestContext.h"
#include "ScriptData.h"
#include "ScriptID.h"
#include "UIDRef.h"

class IDataBase;

namespace vchost {

// What kind of thing a script ID names.
enum class ScriptNameKind { kProperty, kMethod, kParameter, kEnumerator, kObjectType };

struct ScriptParameterEntry {
  ScriptID id;
  std::string name;
  std::string type;  // "text", "file", "int32", "real", "number", "boolean", "enumeration", "object"
  bool required = false;
};

// One script ID as the resources of the host and the loaded plug-ins define it.
struct ScriptEntry {
  ScriptID id;
  std::string name;
  ScriptNameKind kind = ScriptNameKind::kProperty;
  std::string type;                      // a property's or parameter's data type; empty otherwise
  bool readOnly = false;                 // properties only
  std::vector<ScriptID> objectTypes;     // properties and methods: the object types they are on
  std::vector<ScriptParameterEntry> parameters;  // methods only
  std::string owner;                     // "host" or the plug-in that defined it
};

// The outcome of one request.
struct ScriptResult {
  ErrorCode code = kSuccess;
  std::string message;  // the error report (UTF-8); empty on success
  ScriptData value;     // a get's value or a method's result; empty when there is none
};

// Main thread only, inside a running session.
class VCHOST_API Scripting {
 public:
  using Parameters = std::vector<std::pair<ScriptID, ScriptData>>;

  // Script objects: the application (the session), a document, and any
  // object of a document that scripts can address (a link). Null when the
  // object does not exist or is not scriptable.
  static InterfacePtr<IScript> Application();
  static InterfacePtr<IScript> Document(IDataBase* document);
  static InterfacePtr<IScript> Object(const UIDRef& object);

  // The requests. Each finds the provider registered for the ID on the
  // target's object type; no provider gives kScriptPropertyNotSupportedError
  // or kScriptMethodNotSupportedError, a set of a read-only property
  // kScriptReadOnlyError, each with its report.
  static ScriptResult Get(IScript* target, ScriptID property, const RequestContext& context = {});
  static ScriptResult Set(IScript* target, ScriptID property, const ScriptData& value,
                          const RequestContext& context = {});
  static ScriptResult Call(IScript* target, ScriptID method, const Parameters& parameters,
                           const RequestContext& context = {});

  // Every script ID of the host and the loaded plug-ins.
  static std::vector<ScriptEntry> Entries();
  // The ID of a scripting name of `kind`, or of a code written in single
  // quotes ("'pKAS'"); empty when neither.
  static std::optional<ScriptID> FindID(ScriptNameKind kind, const std::string& nameOrCode);
  // The scripting name of `id` as `kind`; the code in single quotes when it has none.
  static std::string NameOf(ScriptNameKind kind, ScriptID id);
  // The entry of property or method `id`; null when there is none.
  static const ScriptEntry* FindEntry(ScriptNameKind kind, ScriptID id);
  // Preference object types with the property of the application that reaches each.
  static std::vector<std::pair<ScriptID, ScriptID>> PreferenceObjects();

  // Makes a value of data type `type` (a ScriptEntry type) from text: a
  // number, true/false, an enumerator's scripting name or code, a path.
  // False with `error` set when the text is not of that type.
  static bool ParseValue(const std::string& type, const std::string& text, ScriptData& value, std::string& error);
};

}  // namespace vchost
