/*
 * Turns the request of a place call into a filled parameter struct. The required text is read
 * first, then the three flags, and the text is split into URIs only after all of them were read
 * without error. A failed call therefore notes no URL with the facade and leaves `uris` as it was,
 * though flags read before the failure are already written.
 */
#include "scripting/PlaceScriptParameters.h"

#include <string>

#include "IKorvexFacade.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "scripting/ScriptReports.h"
#include "scripting/VarnelConnectorScriptIDs.h"

namespace vc_script {
namespace {

// An optional boolean keeps `value` when the request does not carry it.
ErrorCode ReadOptionalFlag(IScriptRequestData* request, ScriptID parameter, bool16& value) {
  // A failed extraction counts as absent, so only a value that is present but not boolean is an
  // error.
  ScriptData data;
  if (request->ExtractRequestData(parameter, data) != kSuccess) return kSuccess;
  if (data.GetBoolean(value) != kSuccess) return ReportWrongType(request, parameter, ScriptData::Kind::kBoolean);
  return kSuccess;
}

void SplitURLs(const WideString& text, std::vector<URI>& uris) {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  // For "a b" the items 0 and 1 become URIs and the empty item 2 ends the loop.
  for (int32 index = 0;; ++index) {
    const WideString item = text.GetItem(u' ', index);
    if (item.IsEmpty()) return;
    std::string utf8;
    StringUtils::ConvertWideStringToUTF8(item, utf8);
    // Without the facade the URIs are still collected; only the noting is left out.
    if (facade) facade->NoteURL(utf8);
    uris.emplace_back(item);
  }
}

}  // namespace

ErrorCode ReadPlaceScriptParameters(IScriptRequestData* request, PlaceScriptParameters& parameters) {
  ScriptData data;
  if (const ErrorCode missing = ReadRequestValue(request, kURLParameter, data)) return missing;
  WideString urls;
  if (data.GetWideString(urls) != kSuccess) return ReportWrongType(request, kURLParameter, ScriptData::Kind::kText);
  // The pairs hold pointers into `parameters`, so a flag that is read lands directly in the struct
  // and an absent one keeps its default.
  for (const auto& [parameter, value] : {std::pair{kImportOptionsParameter, &parameters.fullUI},
                                         std::pair{kImportPreferenceParameter, &parameters.importPreference},
                                         std::pair{kReplaceParameter, &parameters.replace}}) {
    if (const ErrorCode failure = ReadOptionalFlag(request, parameter, *value)) return failure;
  }
  SplitURLs(urls, parameters.uris);
  return kSuccess;
}

}  // namespace vc_script
