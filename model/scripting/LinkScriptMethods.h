// The link methods of scripting: relinking a link to a URI ('eRDL') and
// updating a link so its content matches its resource ('eUDL'), both through
// the host's link utilities.
#pragma once

#include "PMTypes.h"

class IScript;
class IScriptRequestData;

namespace vc_script {

// Relinks the target link to the URI of the parameter 'to  '; the link
// utilities' answer. A target that is no link, or one the utilities do not
// accept: 30614.
ErrorCode RelinkToURI(IScriptRequestData* request, IScript* target);
// Updates the target link and replies the updated link's script object.
// No link: 30614; no resource or a missing one: 35842; content that could
// not be fetched: 259.
ErrorCode UpdateLink(IScriptRequestData* request, IScript* target);

}  // namespace vc_script
