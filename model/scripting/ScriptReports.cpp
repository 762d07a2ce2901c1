/*
 * Gives the script providers one way to fail: a report function asks the host's script error
 * utilities to write the details into the request and returns the code they answer. The utilities
 * are looked up anew for each report, and nothing is kept between calls. When they are absent, the
 * fixed code of that kind of error, or the caller's own code, is returned instead.
 */
#include "scripting/ScriptReports.h"

#include "IScriptErrorUtils.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
#include "UtilsBoss.h"

namespace vc_script {
namespace {

InterfacePtr<IScriptErrorUtils> ErrorUtilities() {
  return InterfacePtr<IScriptErrorUtils>(UtilsBoss::QueryUtils<IScriptErrorUtils>());
}

}  // namespace

ErrorCode ReportOutOfRange(IScriptRequestData* request, const ScriptData& value) {
  InterfacePtr<IScriptErrorUtils> utilities = ErrorUtilities();
  return utilities ? utilities->SetOutOfRangeErrorData(request, value) : kScriptOutOfRangeError;
}

ErrorCode ReportMissingParameter(IScriptRequestData* request, ScriptID parameter) {
  InterfacePtr<IScriptErrorUtils> utilities = ErrorUtilities();
  return utilities ? utilities->SetMissingParameterErrorData(request, parameter) : kScriptMissingParameterError;
}

ErrorCode ReportWrongType(IScriptRequestData* request, ScriptID id, ScriptData::Kind expected) {
  InterfacePtr<IScriptErrorUtils> utilities = ErrorUtilities();
  return utilities ? utilities->SetConvertErrorData(request, id, expected) : kScriptConvertError;
}

ErrorCode ReportError(IScriptRequestData* request, ErrorCode code) {
  InterfacePtr<IScriptErrorUtils> utilities = ErrorUtilities();
  return utilities ? utilities->SetErrorData(request, code) : code;
}

// Callers test the result as a condition and return it when it is not 0, so `value` is used only
// after kSuccess. An absent value is reported here already; callers must not report it again.
ErrorCode ReadRequestValue(IScriptRequestData* request, ScriptID id, ScriptData& value) {
  if (request->ExtractRequestData(id, value) == kSuccess) return kSuccess;
  return ReportMissingParameter(request, id);
}

}  // namespace vc_script
