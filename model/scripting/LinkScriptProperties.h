// The link properties of scripting: the resource's long name ('pUP ') and
// the kind of its URI scheme ('pUT ').
#pragma once

#include "ScriptID.h"

class IScript;
class IScriptRequestData;

namespace vc_script {

bool IsLinkProperty(ScriptID property);
// Gets only; a target that is no link, or a link without a resource: 1.
ErrorCode AccessLinkProperty(ScriptID property, IScriptRequestData* request, IScript* target);

}  // namespace vc_script
