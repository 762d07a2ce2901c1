// The cache and checking settings as script properties: the cache folder
// ('pHCD'), the cache limit ('pHCL'), the cache size ('pHCS') and the link
// status interval ('pLSI').
#pragma once

#include "ScriptID.h"

class IScript;
class IScriptRequestData;

namespace vc_script {

bool IsCacheProperty(ScriptID property);
// Rejected values change nothing. Neither a get nor a set: 1.
ErrorCode AccessCacheProperty(ScriptID property, IScriptRequestData* request, IScript* target);

}  // namespace vc_script
