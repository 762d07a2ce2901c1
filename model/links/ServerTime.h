// Times in the answers of state requests, as host IDTime values.
// Pure functions: any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "IDTime.h"

// The time `text` names, parsed with curl_getdate (any form it accepts:
// HTTP dates, "YYYYMMDD hh:mm:ss GMT", ...), as ticks of 100 ns since
// 1601-01-01 UTC: seconds since 1970 × 10,000,000 + 116,444,736,000,000,000.
// None when curl_getdate refuses the text, or when the time lies before
// 1601 or past the last tick (nonsense a server may send).
std::optional<IDTime> ParseServerTime(const std::string& text);

// An asset answer's "dateModified" (YYYY-MM-DDThh:mm:ssZ) in the form
// curl_getdate reads: the first "-" and the next "-" after it removed, the
// first "T" after that a blank, the last "Z" removed, " GMT" appended
// (YYYYMMDD hh:mm:ss GMT). Each step that finds nothing is skipped.
std::string AssetTimeText(std::string_view value);

// A workflow answer's "dateModified" (YYYY-MM-DDThh:mm:ss+hh:mm) in the form
// curl_getdate reads: the first "-" and the next "-" after it removed, the
// first "T" after that a blank, the last ":" removed, then a blank before
// the last "+" or, without one, before the last "-" (YYYYMMDD hh:mm:ss
// +hhmm). Each step that finds nothing is skipped.
std::string WorkflowTimeText(std::string_view value);
