/*
 * Scans a raw block of response headers for a few names in fixed spellings and turns their values
 * into a redirect target, a time and a size. The readers share one search and differ in the
 * spellings they pass and in how they convert the value found.
 */
#include "links/WebHeaderReader.h"

#include <initializer_list>

#include "links/ServerTime.h"
#include "links/StateAnswerReader.h"

namespace WebHeaderReader {

namespace {

// The value of the first header `name` (with its ": ") that starts a line
// and ends at a CR LF.
std::optional<std::string_view> HeaderValue(std::string_view headers, std::string_view name) {
  for (std::string_view::size_type at = headers.find(name); at != std::string_view::npos;
       at = headers.find(name, at + 1)) {
    // In "X-Location: " the match follows a hyphen, not a line feed, so the search resumes one
    // character further on.
    if (at != 0 && headers[at - 1] != '\n') continue;
    const std::string_view::size_type start = at + name.size();
    const std::string_view::size_type end = headers.find("\r\n", start);
    // Stops the search altogether: with no CR LF after this match, a later one cannot have one
    // either.
    if (end == std::string_view::npos) return std::nullopt;
    return headers.substr(start, end - start);
  }
  return std::nullopt;
}

// The value of the first of `names` that occurs.
std::optional<std::string_view> FirstHeaderValue(std::string_view headers,
                                                 std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (std::optional<std::string_view> value = HeaderValue(headers, name)) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindLocation(std::string_view headers) {
  const std::optional<std::string_view> value = FirstHeaderValue(headers, {"Location: ", "location: "});
  // An empty "Location: " is still a value found, so "location: " is not tried after it.
  if (!value || value->empty()) return std::nullopt;
  return std::string(*value);
}

WebHeaders ReadWebHeaders(std::string_view headers) {
  WebHeaders result;
  if (const std::optional<std::string_view> date =
          FirstHeaderValue(headers, {"Last-Modified: ", "Last-modified: ", "last-modified: "})) {
    result.modificationTime = ParseServerTime(std::string(*date));
  }
  if (const std::optional<std::string_view> length =
          FirstHeaderValue(headers, {"Content-Length: ", "Content-length: ", "content-length: "})) {
    result.size = StateAnswerReader::ReadDecimal(*length);
  }
  return result;
}

}  // namespace WebHeaderReader
