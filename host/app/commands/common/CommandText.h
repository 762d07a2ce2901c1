// The words and numbers the commands print, each spelt in one place: text of
// the host's wide strings, link states and statuses, link kinds, resolution
// names and times.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "PMTypes.h"
#include "WideString.h"

class ILinkResourceInfo;

namespace vchost_app {

// `text` as UTF-8.
std::string UTF8(const WideString& text);

// "available", "missing", "out of date", "server error", "inaccessible", or
// "unknown" for any other value (a state from a newer host).
const char* ResourceStateName(int32 state);

// "normal", "missing", "out of date", "server error", "inaccessible", or
// "unknown" (ILinkUtils::LinkStatus).
const char* LinkStatusName(int32 status);

// "asset", "workflow" or "web", from the resource's ILinkResourceInfo as the
// host read it for its Links panel.
const char* LinkKindText(const ILinkResourceInfo& info);

// A resource's resolution (ILinkResourceInfo::GetResolution): "low", "high"
// or "undecided".
const char* ResolutionName(int32 resolution);

// The link resolution preference (IHTTPLinkPrefs): "low" or "high".
const char* PreferredResolutionName(int32 preference);
// The preference named "low" or "high"; nothing for any other word.
std::optional<int32> PreferredResolutionOf(const std::string& name);

// ISO 8601 in UTC to the second, "2027-01-04T09:30:00Z"; empty when the
// time cannot be shown.
std::string IsoTime(std::time_t seconds);
// The same to the millisecond, "2027-01-04T09:30:00.250Z".
std::string IsoTimeMilliseconds(std::chrono::system_clock::time_point time);

// Rows of cells as lines whose columns line up however long a cell is: each
// column as wide as its widest cell (counted in characters of UTF-8 text),
// two blanks between columns, the last column as it is.
std::vector<std::string> AlignedRows(const std::vector<std::vector<std::string>>& rows);

}  // namespace vchost_app
