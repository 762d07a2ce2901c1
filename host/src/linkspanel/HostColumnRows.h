// What the host's own Links-panel columns read from a row.
#pragma once

#include <optional>

#include "PMString.h"
#include "UIDRef.h"

namespace host {

// The row's resource: its own, else its link's; kInvalidUID when neither.
UID RowResource(const UIDRef& link, const UIDRef& resource);
// `text`, handed to the panel as it is (not a string key).
PMString Untranslated(const std::string& text);
// -1, 0 or 1; an absent value sorts after every present one.
int32 CompareValues(std::optional<int64> first, std::optional<int64> second);

}  // namespace host
