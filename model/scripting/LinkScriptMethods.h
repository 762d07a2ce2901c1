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
// accept: 30614. A text that is not a URI, or that no link-resource provider
// serves: 30477, nothing changed. An embedded link: 0 for scripts of CS3 or
// older, else 35867; nothing is relinked.
ErrorCode RelinkToURI(IScriptRequestData* request, IScript* target);
// Updates the target link and replies the updated link's script object.
// The link's resource is checked now. No link: 30614; an embedded link, for
// scripts of CS4 or newer: 35867; no resource, or one known or found
// missing: 35842; refused by its server, or content that could not be
// fetched: 259.
ErrorCode UpdateLink(IScriptRequestData* request, IScript* target);

}  // namespace vc_script
