// The host's script error utilities: error reports for script requests.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ScriptData.h"
#include "ScriptID.h"

class IScriptRequestData;

// Reached with UtilsBoss::QueryUtils. Each operation writes the report's text
// into the request (IScriptRequestData::SetErrorString) and returns the error
// code the provider hands back for the request. Main thread only.
class VCHOST_API IScriptErrorUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISCRIPTERRORUTILS;

  // `value` is outside what the request's property takes; the report quotes
  // it. Returns kScriptOutOfRangeError.
  virtual ErrorCode SetOutOfRangeErrorData(IScriptRequestData* request, const ScriptData& value) = 0;
  // The required parameter `parameter` was not given. Returns kScriptMissingParameterError.
  virtual ErrorCode SetMissingParameterErrorData(IScriptRequestData* request, ScriptID parameter) = 0;
  // The value of `id` (a parameter, or the property being set) is not of the
  // kind `expected`. Returns kScriptConvertError.
  virtual ErrorCode SetConvertErrorData(IScriptRequestData* request, ScriptID id, ScriptData::Kind expected) = 0;
  // An error report with the host's text for `code`. Returns `code`.
  virtual ErrorCode SetErrorData(IScriptRequestData* request, ErrorCode code) = 0;
};
