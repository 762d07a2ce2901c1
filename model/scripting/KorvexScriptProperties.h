// The Korvex account values as script properties: the spare text, the
// account URL, the access and refresh tokens, the client id and secret.
#pragma once

#include "ScriptID.h"

class IScript;
class IScriptRequestData;

namespace vc_script {

bool IsKorvexTextProperty(ScriptID property);
// A get replies the value as a wide string; a set reads one and answers the
// facade setter's code. Neither: 1.
ErrorCode AccessKorvexText(ScriptID property, IScriptRequestData* request, IScript* target);

}  // namespace vc_script
