// The script provider of the link resolution preference: a preference
// object of its own type, reached from the application and documents, whose
// one property is the session's link resolution.
#include "CmdUtils.h"
#include "ICommand.h"
#include "IHTTPLinkPrefs.h"
#include "IScriptRequestData.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "PrefsScriptProvider.h"
#include "VarnelConnectorID.h"
#include "scripting/ScriptReports.h"
#include "scripting/VarnelConnectorScriptIDs.h"

namespace {

// Goes from the session to its workspace and asks that for the preference interface. `workspace`
// owns the reference the query returned and releases it at the end, while the returned pointer
// holds a reference of its own. Null when there is no session, so callers test the result.
InterfacePtr<IHTTPLinkPrefs> SessionLinkPrefs() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  return InterfacePtr<IHTTPLinkPrefs>(workspace, UseDefaultIID());
}

ErrorCode GetLinkResolution(IScriptRequestData* request, IScript* target) {
  InterfacePtr<IHTTPLinkPrefs> prefs = SessionLinkPrefs();
  if (!prefs) return kFailure;
  const int32 resolution = prefs->GetLinkResolution();
  // Only these two values have an enumerator. Without the test, the conditional below would reply
  // low resolution for an unknown value.
  if (resolution != IHTTPLinkPrefs::kLowResolution && resolution != IHTTPLinkPrefs::kHighResolution) return kFailure;
  ScriptData reply;
  reply.SetEnumeration(resolution == IHTTPLinkPrefs::kHighResolution ? vc_script::kHighResolutionEnum
                                                                      : vc_script::kLowResolutionEnum);
  request->AppendReturnData(target, vc_script::kLinkResolutionProperty, reply);
  return kSuccess;
}

// Through the preference command, so that the change is undoable and
// announced like any other change of the preference.
ErrorCode SetLinkResolution(IScriptRequestData* request) {
  ScriptData data;
  if (const ErrorCode missing = vc_script::ReadRequestValue(request, vc_script::kLinkResolutionProperty, data))
    return missing;
  ScriptID enumerator;
  if (data.GetEnumeration(enumerator) != kSuccess) return kFailure;
  // Tested before a command is created, because the conditional below takes whatever is not high
  // resolution as low.
  if (enumerator != vc_script::kLowResolutionEnum && enumerator != vc_script::kHighResolutionEnum) return kFailure;
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLinkPrefsCmdBoss));
  // The new value is put on the command's own preference interface, not on the session's, and
  // takes effect only when the command is processed.
  InterfacePtr<IHTTPLinkPrefs> commandPrefs(command, UseDefaultIID());
  if (!commandPrefs) return kFailure;
  commandPrefs->SetLinkResolution(enumerator == vc_script::kHighResolutionEnum ? IHTTPLinkPrefs::kHighResolution
                                                                               : IHTTPLinkPrefs::kLowResolution);
  return CmdUtils::ProcessCommand(command);
}

}  // namespace

// Adds the link resolution to the general preference provider. The base class answers for the
// preference object itself and for other properties, so this class handles just one ID and keeps
// no state.
class VarnelConnectorPrefsScriptProvider : public PrefsScriptProvider {
 public:
  explicit VarnelConnectorPrefsScriptProvider(IPMUnknown* boss) : PrefsScriptProvider(boss) {
    // Tells the base class the object's type, the property that leads to it and the boss that
    // represents it. Done in the constructor, so it is in place before the first request arrives.
    DefinePreference(vc_script::kLinkPrefsObjectType, vc_script::kLinkPrefsProperty, kPreferencesObjectScriptBoss);
  }

  ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override {
    if (property != vc_script::kLinkResolutionProperty) return PrefsScriptProvider::AccessProperty(property, request, target);
    // A get replies through the request and needs the target for that; a put changes the session's
    // preference whichever object it was sent to, so the target is not passed on.
    if (request->IsPropertyGet()) return GetLinkResolution(request, target);
    if (request->IsPropertyPut()) return SetLinkResolution(request);
    return kFailure;
  }
};

// The implementation ID must be the one the plug-in's resources give for this provider, or the
// host cannot create it.
CREATE_PMINTERFACE(VarnelConnectorPrefsScriptProvider, kVarnelConnectorPrefsScriptProviderImpl);
