#pragma once

#include <optional>
#include <string>

#include "PMTypes.h"

namespace vchost_app {

// A UID given on the command line: plain decimal digits, nothing else, and
// never kInvalidUID.
std::optional<UID> ParseUID(const std::string& text);

}  // namespace vchost_app
