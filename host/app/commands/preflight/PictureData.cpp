#include "PictureData.h"

#include <sodium.h>

namespace vchost_app {
namespace {

// How far into a file its SVG root element may start (after an XML
// declaration, comments, a document type).
constexpr std::size_t kSVGRootWithin = 4096;

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

bool IsSVG(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || bytes[first] != '<') return false;
  const std::string_view start = bytes.substr(first, kSVGRootWithin);
  // "<svg" followed by a space, ">" or a line end, so that "<svgx" is not taken.
  for (std::size_t at = start.find("<svg"); at != std::string_view::npos; at = start.find("<svg", at + 1)) {
    if (at + 4 < start.size() && std::string_view(" \t\r\n>").find(start[at + 4]) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string PictureMediaType(std::string_view bytes) {
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return "image/png";
  if (StartsWith(bytes, "\xFF\xD8\xFF")) return "image/jpeg";
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return "image/gif";
  if (bytes.size() >= 12 && StartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP") return "image/webp";
  if (IsSVG(bytes)) return "image/svg+xml";
  return {};
}

std::string DataURI(const std::string& mediaType, std::string_view bytes) {
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
  std::string encoded(sodium_base64_encoded_len(bytes.size(), kVariant), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    kVariant);
  // The encoded length counts the terminating NUL.
  encoded.pop_back();
  std::string uri("data:");
  uri.append(mediaType).append(";base64,").append(encoded);
  return uri;
}

}  // namespace vchost_app
