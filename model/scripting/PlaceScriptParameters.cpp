#include "scripting/PlaceScriptParameters.h"

#include <string>

#include "IKorvexFacade.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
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

// The items of `text` between single blanks, each noted with the Korvex
// facade; an empty text has none. 0 when every item has text, else the
// position (from 1) of the first empty one (a blank at the start or the end,
// or two in a row), and nothing is noted.
std::size_t SplitURLs(const WideString& text, std::vector<URI>& uris) {
  if (text.IsEmpty()) return 0;
  std::string utf8;
  StringUtils::ConvertWideStringToUTF8(text, utf8);
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    const std::size_t blank = utf8.find(' ', start);
    items.push_back(utf8.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (items[index].empty()) return index + 1;
  }
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  for (const std::string& item : items) {
    if (facade) facade->NoteURL(item);
    uris.emplace_back(WideString(item));
  }
  return 0;
}

}  // namespace

ErrorCode ReadPlaceScriptParameters(IScriptRequestData* request, PlaceScriptParameters& parameters) {
  ScriptData data;
  if (const ErrorCode missing = ReadRequestValue(request, kURLParameter, data)) return missing;
  WideString urls;
  if (data.GetWideString(urls) != kSuccess) return ReportWrongType(request, kURLParameter, ScriptData::Kind::kText);
  for (const auto& [parameter, value] : {std::pair{kImportOptionsParameter, &parameters.fullUI},
                                         std::pair{kImportPreferenceParameter, &parameters.importPreference},
                                         std::pair{kReplaceParameter, &parameters.replace}}) {
    if (const ErrorCode failure = ReadOptionalFlag(request, parameter, *value)) return failure;
  }
  if (const std::size_t empty = SplitURLs(urls, parameters.uris)) {
    const ErrorCode code = ReportError(request, kScriptInvalidParameterError);
    request->SetErrorString(PMString(("urls: item " + std::to_string(empty) +
                                      " is empty (a blank at the start or the end, or two blanks in a row)")
                                         .c_str()));
    return code;
  }
  return kSuccess;
}

}  // namespace vc_script
