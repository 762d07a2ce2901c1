// Pictures embedded in an HTML page as data: URIs.
#pragma once

#include <string>
#include <string_view>

namespace vchost_app {

// The media type of `bytes` when they are a picture every browser shows
// inline: "image/png", "image/jpeg", "image/gif", "image/webp" or
// "image/svg+xml"; empty for anything else. Decided by the bytes (their
// signature, or an SVG root element near the start), never by a file name,
// since names and extensions come from outside.
std::string PictureMediaType(std::string_view bytes);

// "data:TYPE;base64,..." of `bytes`.
std::string DataURI(const std::string& mediaType, std::string_view bytes);

}  // namespace vchost_app
