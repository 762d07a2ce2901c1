// The script provider of placing: 'ePHL' places assets by their URIs into a
// document through the host's import.
#include "CAlert.h"
#include "CScriptProvider.h"
#include "CmdUtils.h"
#include "ICommandSequence.h"
#include "ErrorUtils.h"
#include "IDocument.h"
#include "IImportProvider.h"
#include "ISelectionUtils.h"
#include "IPlaceGun.h"
#include "IPlacePrefs.h"
#include "IPreferenceRegistry.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "ScriptErrors.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "scripting/DocumentImportPreference.h"
#include "scripting/PlaceScriptParameters.h"
#include "scripting/ScriptReports.h"
#include "scripting/VarnelConnectorScriptIDs.h"

namespace {

// The answer when there is no import provider or ImportURI returns false; the global error code is
// not read in those cases.
constexpr ErrorCode kImportNotStarted = 29442;

// The two place preference values handed unchanged to ImportURI. Both are 0 when the session's
// preferences cannot be reached.
struct PlacementFlags {
  int16 first = 0;
  int16 second = 0;
};

// Goes from the session to its preference registry, from there to the place preferences object,
// and reads both values. A missing step gives zeros, so it does not stop the placing.
PlacementFlags SessionPlacementFlags() {
  InterfacePtr<IPreferenceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
  if (!registry) return {};
  InterfacePtr<IPMUnknown> object(registry->QueryPreferenceObject(kPlacePrefsObjectID));
  InterfacePtr<IPlacePrefs> prefs(object, UseDefaultIID());
  if (!prefs) return {};
  return PlacementFlags{prefs->GetPlacementFlag1(), prefs->GetPlacementFlag2()};
}

// Replacing is kept only for one URI into a document whose place gun is empty.
bool16 KeepReplace(const vc_script::PlaceScriptParameters& parameters, const IPMUnknown* document) {
  // One flag serves all imports of a call, so two URIs turn replacing off for both of them.
  if (!parameters.replace || parameters.uris.size() != 1) return kFalse;
  // A document without a place gun is treated like one whose gun is loaded: replacing is off.
  InterfacePtr<IPlaceGun> placeGun(document, UseDefaultIID());
  return placeGun && !placeGun->IsLoaded() ? kTrue : kFalse;
}

// The error of an import that failed, shown to the user and returned; the
// global error is cleared.
std::string ShowImportError() {
  PMString message = ErrorUtils::PMGetGlobalErrorString();
  if (message.IsEmpty()) message = PMString("Import failed.");
  message.Translate();
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  CAlert::ErrorAlert(message);
  return message.GetUTF8String();
}

// The code of one URI's import: 0 placed (or cancelled by the user), else why
// not, with `failure` naming the URI and the reason.
ErrorCode ImportOne(const URI& uri, IDataBase* database, bool16 replace, int32 uiLevel, const PlacementFlags& flags,
                    std::string& failure) {
  InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
  InterfacePtr<IImportProvider> provider(utilities ? utilities->QueryImportProvider<IImportProvider>() : nullptr);
  ErrorCode code = kImportNotStarted;
  if (provider && provider->ImportURI(uri, database, replace, uiLevel, flags.first, flags.second, 0))
    code = ErrorUtils::PMGetGlobalErrorCode();
  if (code == kCancel) {
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return kSuccess;
  }
  if (code != kSuccess) {
    std::string text;
    StringUtils::ConvertWideStringToUTF8(uri.GetURI(), text);
    failure = text + ": " + ShowImportError();
  }
  return code;
}

}  // namespace

class VarnelConnectorPlaceScriptProvider : public CScriptProvider {
 public:
  explicit VarnelConnectorPlaceScriptProvider(IPMUnknown* boss) : CScriptProvider(boss) {}

  ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override {
    if (method != vc_script::kPlaceMethod) return CScriptProvider::HandleMethod(method, request, target);
    InterfacePtr<IDocument> document(target, UseDefaultIID());
    if (!document) return vc_script::ReportError(request, kScriptInvalidObjectError);
    vc_script::PlaceScriptParameters parameters;
    if (const ErrorCode failure = vc_script::ReadPlaceScriptParameters(request, parameters)) return failure;
    std::string failure;
    const ErrorCode result = Place(parameters, document, failure);
    // The request's error names the URI whose code it answers and why, not
    // only the code.
    if (result != kSuccess && !failure.empty()) {
      PMString message(failure);
      message.SetTranslatable(kFalse);
      request->SetErrorString(message);
    }
    return result;
  }

 private:
  // The preference's change and its restore are part of the placing's undo
  // step, so one undo takes the placing away and leaves the preference as
  // the user had it.
  static ErrorCode Place(const vc_script::PlaceScriptParameters& parameters, IDocument* document, std::string& failure) {
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    const ErrorCode result = PlaceInSequence(parameters, document, failure);
    // Each failed import cleared the global error, so nothing is rolled back.
    if (sequence != nullptr) CmdUtils::EndCommandSequence(sequence);
    return result;
  }
  static ErrorCode PlaceInSequence(const vc_script::PlaceScriptParameters& parameters, IDocument* document,
                                   std::string& failure) {
    const bool16 replace = KeepReplace(parameters, document);
    vc_script::DocumentImportPreference preference(document, parameters.importPreference);
    const PlacementFlags flags = SessionPlacementFlags();
    const int32 uiLevel = parameters.fullUI ? IImportProvider::kFullUI : IImportProvider::kMinimalUI;
    ErrorCode result = kSuccess;
    for (const URI& uri : parameters.uris) {
      std::string failed;
      result = ImportOne(uri, GetDataBase(document), replace, uiLevel, flags, failed);
      failure = failed;
    }
    return result;
  }
};

// Binds the class to the implementation ID under which the host creates it.
CREATE_PMINTERFACE(VarnelConnectorPlaceScriptProvider, kVarnelConnectorPlaceScriptProviderImpl);
