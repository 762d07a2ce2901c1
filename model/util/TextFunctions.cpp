/*
 * Turns wide text into percent-encoded ASCII, assembles the URL text of a URI from it, and writes
 * Unix seconds as an HTTP date. PercentEncodeUTF8 walks the UTF-16 units, sends those below 0x80
 * to AppendASCIIUnit and the rest to AppendEncodedCodePoint, and both write their escapes through
 * AppendEncodedByte. URIToURLText runs it once for each component present and adds the separators
 * itself, unencoded. Nothing is kept between calls; the functions share only constant tables.
 */
#include "TextFunctions.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "IDTime.h"
#include "StringUtils.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendEncodedByte(std::string& out, unsigned value) {
  out.push_back('%');
  out.push_back(kHexDigits[(value >> 4) & 0xF]);
  out.push_back(kHexDigits[value & 0xF]);
}

// The test for 0 is needed because strchr also matches the terminating NUL. The cast to char loses
// nothing, since AppendASCIIUnit asks only about units from 0x21 to 0x7E.
bool IsDelimiter(char16_t unit, const char* delimiters) {
  if (delimiters == nullptr || unit == 0) return false;
  return std::strchr(delimiters, static_cast<char>(unit)) != nullptr;
}

void AppendASCIIUnit(std::string& out, char16_t unit, const char* delimiters) {
  if (unit >= 0x21 && unit <= 0x7E && !IsDelimiter(unit, delimiters)) {
    out.push_back(static_cast<char>(unit));
    return;
  }
  AppendEncodedByte(out, unit);
}

// Expects 0x80 or more, as ASCII goes to AppendASCIIUnit. The lead byte carries the top bits and
// each following byte six more: U+20AC gives E2, 82, AC, written "%E2%82%AC".
void AppendEncodedCodePoint(std::string& out, uint32 codePoint) {
  if (codePoint < 0x800) {
    AppendEncodedByte(out, 0xC0 | (codePoint >> 6));
    AppendEncodedByte(out, 0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    AppendEncodedByte(out, 0xE0 | (codePoint >> 12));
    AppendEncodedByte(out, 0x80 | ((codePoint >> 6) & 0x3F));
    AppendEncodedByte(out, 0x80 | (codePoint & 0x3F));
  } else {
    AppendEncodedByte(out, 0xF0 | (codePoint >> 18));
    AppendEncodedByte(out, 0x80 | ((codePoint >> 12) & 0x3F));
    AppendEncodedByte(out, 0x80 | ((codePoint >> 6) & 0x3F));
    AppendEncodedByte(out, 0x80 | (codePoint & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void PercentEncodeUTF8(const WideString& text, std::string& out, const char* delimiters) {
  out.clear();
  // Exact when every unit is escaped ASCII; a unit beyond ASCII can need nine characters, and the
  // string then grows.
  out.reserve(text.size() * 3);
  const std::size_t count = text.size();
  for (std::size_t index = 0; index < count; ++index) {
    const char16_t unit = text[index];
    if (unit < 0x80) {
      AppendASCIIUnit(out, unit, delimiters);
      continue;
    }
    // The bound is tested before the next unit is read, so a high surrogate at the very end counts
    // as lone. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (IsHighSurrogate(unit) && index + 1 < count && IsLowSurrogate(text[index + 1])) {
      const uint32 codePoint = 0x10000 + ((static_cast<uint32>(unit) - 0xD800) << 10) +
                               (static_cast<uint32>(text[index + 1]) - 0xDC00);
      AppendEncodedCodePoint(out, codePoint);
      ++index;
      continue;
    }
    // Lone surrogates fall here too and are written as their own value.
    AppendEncodedCodePoint(out, unit);
  }
}

std::string URIToURLText(const URI& uri) {
  std::string text;
  // One buffer serves all components, as PercentEncodeUTF8 clears it first.
  std::string encoded;
  if (uri.HasComponent(URI::kScheme)) {
    PercentEncodeUTF8(uri.GetComponent(URI::kScheme), encoded);
    text.append(encoded).append(":");
  }
  if (uri.HasComponent(URI::kAuthority)) {
    PercentEncodeUTF8(uri.GetComponent(URI::kAuthority), encoded, "/?#");
    text.append("//").append(encoded);
  }
  if (uri.HasComponent(URI::kPath)) {
    PercentEncodeUTF8(uri.GetComponent(URI::kPath), encoded, "?#");
    text.append(encoded);
  } else {
    text.append("/");
  }
  if (uri.HasComponent(URI::kQuery)) {
    PercentEncodeUTF8(uri.GetComponent(URI::kQuery), encoded, "#");
    text.append("?").append(encoded);
  }
  if (uri.HasComponent(URI::kFragment)) {
    PercentEncodeUTF8(uri.GetComponent(URI::kFragment), encoded);
    text.append("#").append(encoded);
  }
  return text;
}

std::string ToUTF8(const WideString& text) {
  std::string out;
  StringUtils::ConvertWideStringToUTF8(text, out);
  return out;
}

std::string FormatHTTPDate(int64 unixSeconds) {
  const std::time_t calendarTime = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  // gmtime_r fails when the year does not fit tm_year.
  if (gmtime_r(&calendarTime, &parts) == nullptr) return {};
  if (parts.tm_wday < 0 || parts.tm_wday > 6 || parts.tm_mon < 0 || parts.tm_mon > 11) return {};
  // Formatted by hand rather than with strftime's %a and %b, whose names
  // follow the process locale; HTTP dates are always English.
  char buffer[50];
  // tm_year counts from 1900 and is widened before the addition, so a huge year cannot overflow
  // int. For 0 seconds the text is "Thu, 01 Jan 1970 00:00:00 GMT".
  const int length = std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04lld %02d:%02d:%02d GMT",
                                   kDayNames[parts.tm_wday], parts.tm_mday, kMonthNames[parts.tm_mon],
                                   static_cast<long long>(parts.tm_year) + 1900, parts.tm_hour, parts.tm_min,
                                   parts.tm_sec);
  // snprintf returns the length it wanted, so a value of the buffer size or more means the text
  // was cut; the result is then empty rather than a partial date.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string FormatHTTPDate() { return FormatHTTPDate(IDTime::CurrentTime().ToUnixSeconds()); }

uint64 CurrentTimeStamp() { return IDTime::CurrentTime().GetTime(); }
