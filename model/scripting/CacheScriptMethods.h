// The cache actions of scripting: emptying the cache ('eCHC') and trimming
// it to its limit ('eTHC').
#pragma once

#include "PMTypes.h"

namespace vc_script {

// 1 when the session has no cache, else 0 whatever the cache answers.
ErrorCode ClearCache();
ErrorCode TrimCache();

}  // namespace vc_script
