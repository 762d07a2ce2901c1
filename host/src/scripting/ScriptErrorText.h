// The host's texts for the error codes of script requests.
#pragma once

#include <string>

#include "PMTypes.h"

namespace host {

// The text of `code`; "Error N" for a code the host does not describe.
std::string ScriptErrorText(ErrorCode code);

}  // namespace host
