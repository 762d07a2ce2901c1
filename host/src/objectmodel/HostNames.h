// Names of the host's own identifiers, as resources may write them.
#pragma once

#include <optional>
#include <string_view>

#include "PMTypes.h"

namespace host {

enum class IdentifierSpace { kInterface, kClass, kImplementation, kService, kAction };

std::optional<uint32> LookUpHostName(IdentifierSpace space, std::string_view name);

}  // namespace host
