// Conversions between host text and UTF-8, and parameter substitution in
// display strings. Stateless: callable from any thread.
#pragma once

#include <string>

#include "PMString.h"
#include "PMTypes.h"
#include "WideString.h"

namespace StringUtils {

// Replaces `out` with the UTF-8 form of `text`. A valid surrogate pair becomes
// one 4-byte sequence; a lone surrogate becomes EF BF BD (U+FFFD).
VCHOST_API void ConvertWideStringToUTF8(const WideString& text, std::string& out);

// Replaces `out` with `utf8` decoded; invalid bytes become U+FFFD each.
VCHOST_API void ConvertUTF8ToWideString(const std::string& utf8, WideString& out);

// Replaces each "^1" in `text` with `parameter1`, "^2" with `parameter2` and so
// on, in one pass (text inserted from a parameter is not searched again). A
// marker whose parameter was not given is left as it is. Null `text`: no-op.
VCHOST_API void ReplaceStringParameters(PMString* text, const PMString& parameter1);
VCHOST_API void ReplaceStringParameters(PMString* text, const PMString& parameter1, const PMString& parameter2);
VCHOST_API void ReplaceStringParameters(PMString* text, const PMString& parameter1, const PMString& parameter2,
                                        const PMString& parameter3);

}  // namespace StringUtils
