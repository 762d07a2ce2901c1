// Error reports of the model plug-in's script providers, through the host's
// script error utilities.
#pragma once

#include "ScriptData.h"
#include "ScriptID.h"

class IScriptRequestData;

namespace vc_script {

// Each writes its report into `request` and returns the code the provider
// answers with; without the utilities only the code is returned.
ErrorCode ReportOutOfRange(IScriptRequestData* request, const ScriptData& value);
ErrorCode ReportMissingParameter(IScriptRequestData* request, ScriptID parameter);
ErrorCode ReportWrongType(IScriptRequestData* request, ScriptID id, ScriptData::Kind expected);
ErrorCode ReportError(IScriptRequestData* request, ErrorCode code);

// The value of a set, or the parameter `id` of a method call, into `value`:
// reports a missing value and answers its code.
ErrorCode ReadRequestValue(IScriptRequestData* request, ScriptID id, ScriptData& value);

}  // namespace vc_script
