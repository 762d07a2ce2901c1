// The names of a link resource, derived from its URI.
#pragma once

#include "URI.h"
#include "WideString.h"

namespace host {

// The last segment of the URI's path (the authority when the path has none);
// `forUI` percent-decodes it.
WideString ShortNameOf(const URI& uri, bool forUI);
// The URI's text form; `forUI` percent-decodes it.
WideString LongNameOf(const URI& uri, bool forUI);
// Decodes "%XX" escapes of UTF-8 bytes; malformed escapes stay as they are.
WideString PercentDecode(const WideString& text);

}  // namespace host
