// Text functions shared across the model plug-in: URL text of a URI with
// percent-encoding, UTF-8 conversion, the HTTP date and the host time stamp.
// Stateless: callable from any thread.
#pragma once

#include <string>

#include "PMTypes.h"
#include "URI.h"
#include "WideString.h"

// The URL text of `uri`: scheme ":", "//" authority, path (or "/" when the
// URI has none), "?" query, "#" fragment, each component percent-encoded as
// UTF-8 with the delimiters that would end it ("/?#" in the authority, "?#"
// in the path, "#" in the query). An empty URI gives "/".
std::string URIToURLText(const URI& uri);

// Replaces `out` with `text` as UTF-8, percent-encoded: printable ASCII
// (0x21..0x7E) other than the characters of `delimiters` stays as it is,
// everything else is written as "%" and two upper-case hexadecimal digits per
// UTF-8 byte. "%" itself passes, so encoded text is not encoded twice. A
// surrogate pair is one code point; a lone surrogate is encoded as the three
// bytes of its own value. `delimiters` holds ASCII characters only.
void PercentEncodeUTF8(const WideString& text, std::string& out, const char* delimiters = "");

// The UTF-8 bytes of `text`; a lone surrogate becomes U+FFFD.
std::string ToUTF8(const WideString& text);

// The current time (the host clock) as an HTTP date in UTC, for example
// "Thu, 17 Dec 2026 10:11:34 GMT", with English day and month names whatever
// the process locale. Empty when the time cannot be converted.
std::string FormatHTTPDate();
// The same for `unixSeconds` since 1970-01-01 UTC.
std::string FormatHTTPDate(int64 unixSeconds);

// The host's current time in 100-nanosecond ticks since 1601-01-01 UTC.
uint64 CurrentTimeStamp();
