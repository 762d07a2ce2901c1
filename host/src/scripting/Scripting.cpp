// vchost::Scripting: script requests made by the host itself (vchost, tests),
// dispatched to the provider the resources register for the request's ID on
// the target's object type.
#include "HostScripting.h"

#include "ErrorUtils.h"
#include "IDThreading.h"
#include "IDataBase.h"
#include "IScriptProvider.h"
#include "ISession.h"
#include "ScriptErrors.h"
#include "objectmodel/Boss.h"
#include "scripting/ScriptCatalog.h"
#include "scripting/ScriptErrorText.h"
#include "scripting/ScriptRequest.h"
#include "session/Session.h"

namespace vchost {
namespace {

using host::ScriptCatalog;
using host::ScriptRequest;

// Builds the result of a request that is refused before any provider is called: the code's
// standard text, with the detail in parentheses when there is one.
ScriptResult Failure(ErrorCode code, const std::string& detail) {
  ScriptResult result;
  result.code = code;
  result.message = host::ScriptErrorText(code);
  if (!detail.empty()) result.message.append(" (").append(detail).append(")");
  return result;
}

// Makes a new boss for each request. The InterfacePtr takes its own reference before the one from
// NewBoss is released, so the boss lives exactly as long as the returned pointer. Empty without a
// session, for a class that cannot be created, or for a boss without the interface.
InterfacePtr<IScriptProvider> CreateProvider(ClassID providerClass) {
  host::Session* session = host::Session::Current();
  if (session == nullptr) return {};
  host::Boss* boss = session->Registry().NewBoss(providerClass);
  if (boss == nullptr) return {};
  InterfacePtr<IScriptProvider> provider(boss, UseDefaultIID());
  boss->Release();
  return provider;
}

// An exception from a provider is turned into kFailure here, so that Run still gets to clear the
// global error code and build a result.
ErrorCode CallProvider(IScriptProvider* provider, ScriptNameKind kind, ScriptRequest& request, IScript* target) {
  try {
    if (kind == ScriptNameKind::kMethod) return provider->HandleMethod(request.GetRequestID(), &request, target);
    return provider->AccessProperty(request.GetRequestID(), &request, target);
  } catch (...) {
    return kFailure;
  }
}

// Runs `request` for property or method `kind` on `target`.
ScriptResult Run(ScriptNameKind kind, ScriptRequest& request, IScript* target) {
  VC_ASSERT_MAIN_THREAD();
  const ScriptID id = request.GetRequestID();
  const std::string name = Scripting::NameOf(kind, id);
  const ErrorCode unsupported =
      kind == ScriptNameKind::kMethod ? kScriptMethodNotSupportedError : kScriptPropertyNotSupportedError;
  // Has to come before the lookup, which asks the target for its object type.
  if (target == nullptr) return Failure(kScriptInvalidObjectError, name);
  // The lookup takes the object type as well as the ID, so the same property can be answered on
  // one type and unsupported on another.
  std::optional<ClassID> providerClass = ScriptCatalog::Instance().Provider(kind, target->GetObjectType(), id);
  if (!providerClass) return Failure(unsupported, name + " on " + Scripting::NameOf(ScriptNameKind::kObjectType, target->GetObjectType()));
  const ScriptEntry* entry = ScriptCatalog::Instance().Find(kind, id);
  // Refused before a provider is created, so a read-only property is never put. An ID without a
  // catalog entry passes this check and is left to its provider.
  if (request.IsPropertyPut() && entry != nullptr && entry->readOnly) return Failure(kScriptReadOnlyError, name);
  InterfacePtr<IScriptProvider> provider = CreateProvider(*providerClass);
  // Shares its code with the unregistered case above; only the detail text tells the two apart.
  if (!provider) return Failure(unsupported, name + ": its provider cannot be created");

  ScriptResult result;
  // The request carries data both ways: the provider reads its parameters from it and leaves the
  // reply or an error string in it.
  result.code = CallProvider(provider, kind, request, target);
  // A request ends here: an error a command left behind becomes the
  // request's result, never the next request's.
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  // The reply is taken only on success; after a failure `value` stays as default-constructed.
  if (result.code == kSuccess) {
    result.value = request.Reply();
    return result;
  }
  // The provider's own wording wins, and the standard text for the code fills in when it left
  // none.
  result.message = request.GetErrorString().GetUTF8String();
  if (result.message.empty()) result.message = host::ScriptErrorText(result.code);
  return result;
}

}  // namespace

// The application's script object is the IScript interface of the session boss itself, so there is
// none without a session.
InterfacePtr<IScript> Scripting::Application() {
  ISession* session = GetExecutionContextSession();
  return session != nullptr ? InterfacePtr<IScript>(session, UseDefaultIID()) : InterfacePtr<IScript>();
}

// A document is scripted through its root object, found by the database's root UID.
InterfacePtr<IScript> Scripting::Document(IDataBase* document) {
  if (document == nullptr) return {};
  return InterfacePtr<IScript>(document, document->GetRootUID(), UseDefaultIID());
}

// The UID is checked against its database first, so a reference to an object that is gone gives an
// empty pointer.
InterfacePtr<IScript> Scripting::Object(const UIDRef& object) {
  if (object.GetDataBase() == nullptr || !object.GetDataBase()->IsValidUID(object.GetUID())) return {};
  return InterfacePtr<IScript>(object, UseDefaultIID());
}

ScriptResult Scripting::Get(IScript* target, ScriptID property, const RequestContext& context) {
  ScriptRequest request(ScriptRequest::Kind::kGet, property, context);
  return Run(ScriptNameKind::kProperty, request, target);
}

// The new value travels as request data under the property's own ID, which is where a provider has
// to look for it.
ScriptResult Scripting::Set(IScript* target, ScriptID property, const ScriptData& value, const RequestContext& context) {
  ScriptRequest request(ScriptRequest::Kind::kSet, property, context);
  request.AddData(property, value);
  return Run(ScriptNameKind::kProperty, request, target);
}

// Parameters are added in the order given and are not compared with the method's catalog entry
// here.
ScriptResult Scripting::Call(IScript* target, ScriptID method, const Parameters& parameters, const RequestContext& context) {
  ScriptRequest request(ScriptRequest::Kind::kMethod, method, context);
  for (const auto& [id, value] : parameters) request.AddData(id, value);
  return Run(ScriptNameKind::kMethod, request, target);
}

std::vector<ScriptEntry> Scripting::Entries() { return ScriptCatalog::Instance().Entries(); }

// Six characters with a quote at each end are read as a code, as in 'pKAS', and converted without
// asking the catalog. Blanks count towards the four, so 'to  ' works too. Everything else is
// looked up as a name of the given kind.
std::optional<ScriptID> Scripting::FindID(ScriptNameKind kind, const std::string& nameOrCode) {
  if (nameOrCode.size() == 6 && nameOrCode.front() == '\'' && nameOrCode.back() == '\'') {
    const char code[5] = {nameOrCode[1], nameOrCode[2], nameOrCode[3], nameOrCode[4], 0};
    return ScriptIDFromCode(code);
  }
  return ScriptCatalog::Instance().FindByName(kind, nameOrCode);
}

// Falls back to the quoted code for an ID the catalog does not know, so that messages can still
// name it.
std::string Scripting::NameOf(ScriptNameKind kind, ScriptID id) {
  const ScriptEntry* entry = ScriptCatalog::Instance().Find(kind, id);
  return entry != nullptr ? entry->name : ScriptIDQuoted(id);
}

const ScriptEntry* Scripting::FindEntry(ScriptNameKind kind, ScriptID id) { return ScriptCatalog::Instance().Find(kind, id); }

std::vector<std::pair<ScriptID, ScriptID>> Scripting::PreferenceObjects() {
  return ScriptCatalog::Instance().PreferenceObjects();
}

}  // namespace vchost
