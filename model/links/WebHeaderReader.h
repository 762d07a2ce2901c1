// Readers of the response headers a header state request collected (the
// web check). A header counts only where its name starts a line, so a name
// ending in another ("X-Location: ", "X-Last-Modified: ") is never taken
// for it; its value runs to the next CR LF.
// Pure functions of their argument: any thread, any bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "IDTime.h"
#include "PMTypes.h"

namespace WebHeaderReader {

// The value of the first "Location: " header, else of the first
// "location: " header; none when neither occurs or the value is empty.
std::optional<std::string> FindLocation(std::string_view headers);

struct WebHeaders {
  // Of the first of "Last-Modified: ", "Last-modified: ", "last-modified: "
  // that occurs, when curl_getdate accepts its value.
  std::optional<IDTime> modificationTime;
  // Of the first of "Content-Length: ", "Content-length: ",
  // "content-length: " that occurs, when it is a uint64 in decimal.
  std::optional<uint64> size;

  bool Found() const { return modificationTime.has_value() || size.has_value(); }
};

WebHeaders ReadWebHeaders(std::string_view headers);

}  // namespace WebHeaderReader
