#include "cache/CacheNaming.h"

#include <vector>

#include <sodium.h>

#include "ILinkResourceInfo.h"
#include "StringUtils.h"
#include "stringnumeric.h"

namespace CacheNaming {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// The hash marker "~" and 16 hex digits.
constexpr std::size_t kHashMarkerBytes = 17;
// Extensions (with their dot) up to this length survive the cut of a long name.
constexpr std::size_t kKeptExtensionBytes = 16;

void AppendEscaped(std::string& out, unsigned char byte) {
  out.push_back('%');
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0x0F]);
}

bool IsUnsafeASCII(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\'; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at `index` (a byte of
// 0x80 or above), or 0 when the bytes there are not well-formed.
std::size_t WellFormedSequenceLength(std::string_view text, std::size_t index) {
  const auto at = [&](std::size_t offset) { return static_cast<unsigned char>(text[index + offset]); };
  const unsigned char lead = at(0);
  const std::size_t remaining = text.size() - index;
  std::size_t length = 0;
  // Only the second byte's range depends on the lead byte; later bytes may use all of 80 to BF.
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  // C0 and C1 could only start overlong forms of ASCII, so they are refused like stray
  // continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must come before at(1), which would otherwise read past the end of a truncated sequence.
  if (remaining < length) return 0;
  if (at(1) < secondLow || at(1) > secondHigh) return 0;
  for (std::size_t offset = 2; offset < length; ++offset) {
    if (!IsContinuation(at(offset))) return 0;
  }
  return length;
}

// C1 control characters U+0080 to U+009F are encoded as C2 80 to C2 9F.
bool IsC1Control(std::string_view text, std::size_t index, std::size_t length) {
  return length == 2 && static_cast<unsigned char>(text[index]) == 0xC2 &&
         static_cast<unsigned char>(text[index + 1]) <= 0x9F;
}

// FNV-1a, 64 bits: stable across runs and builds, which the names need.
uint64 StableHash(std::string_view text) {
  uint64 hash = 0xCBF29CE484222325ULL;
  for (const char character : text) {
    // The cast keeps bytes of 0x80 and above from being sign-extended where char is signed, which
    // would change the hash.
    hash ^= static_cast<unsigned char>(character);
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

std::string HashMarker(std::string_view text) {
  uint64 hash = StableHash(text);
  std::string marker(kHashMarkerBytes, '0');
  marker[0] = '~';
  // Fills from the right, lowest four bits first, so leading zeros stay: a hash of 0x1F gives
  // "~000000000000001F".
  for (std::size_t index = kHashMarkerBytes - 1; index > 0; --index) {
    marker[index] = kHexDigits[hash & 0x0F];
    hash >>= 4;
  }
  return marker;
}

// The escaped name, and where each of its characters or escapes begins, so
// that a cut never splits one.
struct EscapedName {
  std::string text;
  // Ascending offsets into the escaped text, not the original: "a/b" becomes "a%2Fb" with
  // boundaries 0, 1 and 4.
  std::vector<std::size_t> boundaries;
};

EscapedName Escape(std::string_view name) {
  EscapedName escaped;
  escaped.text.reserve(name.size());
  std::size_t index = 0;
  while (index < name.size()) {
    escaped.boundaries.push_back(escaped.text.size());
    const auto byte = static_cast<unsigned char>(name[index]);
    if (byte < 0x80) {
      if (IsUnsafeASCII(byte) || (index == 0 && byte == '.')) {
        AppendEscaped(escaped.text, byte);
      } else {
        escaped.text.push_back(static_cast<char>(byte));
      }
      ++index;
      continue;
    }
    const std::size_t length = WellFormedSequenceLength(name, index);
    if (length == 0) {
      // Consumes one byte only, so a valid character right after a broken lead survives: the bytes
      // E2 41 become "%E2A".
      AppendEscaped(escaped.text, byte);
      ++index;
      continue;
    }
    if (IsC1Control(name, index, length)) {
      AppendEscaped(escaped.text, byte);
      AppendEscaped(escaped.text, static_cast<unsigned char>(name[index + 1]));
    } else {
      escaped.text.append(name.substr(index, length));
    }
    index += length;
  }
  return escaped;
}

// The short extension of an escaped name (".tif"), or empty.
std::string_view ShortExtension(std::string_view text) {
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  if (text.size() - dot > kKeptExtensionBytes) return {};
  return text.substr(dot);
}

std::string ShortenedName(const EscapedName& escaped, std::string_view originalName) {
  const std::string_view extension = ShortExtension(escaped.text);
  // With ".tif" this is 200 - 17 - 4 = 179. An extension has at most 16 bytes, so the budget is at
  // least 167 and cannot wrap below zero.
  const std::size_t budget = kMaximumFileNameBytes - kHashMarkerBytes - extension.size();
  std::size_t cut = 0;
  for (const std::size_t boundary : escaped.boundaries) {
    // Ends on the last boundary within the budget. With a budget of 179, a three-byte character
    // starting at 178 is dropped whole, because the next boundary is 181.
    if (boundary > budget) break;
    cut = boundary;
  }
  std::string result = escaped.text.substr(0, cut);
  // Hashes the original because escaping can merge names: "/" and a literal "%2F" give the same
  // escaped text but different hash input.
  result += HashMarker(originalName);
  result += extension;
  return result;
}

std::string LowerASCII(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return lower;
}

// 16 lower-case hex digits of a BLAKE2b digest: an attacker who picks a host
// name cannot find one whose tag equals another origin's.
std::string DigestHex(std::string_view text) {
  // The resources of a document come from a few origins: the last digest of
  // this thread is kept for the next name of the same origin.
  thread_local std::string lastText;
  thread_local std::string lastHex;
  if (!lastHex.empty() && text == lastText) return lastHex;
  constexpr std::size_t kDigestBytes = crypto_generichash_BYTES_MIN;
  constexpr std::size_t kShownBytes = 8;
  // Safe to call from several threads and more than once; picks the fastest
  // implementation before the first digest.
  static const int initialised [[maybe_unused]] = sodium_init();
  unsigned char digest[kDigestBytes] = {};
  crypto_generichash(digest, kDigestBytes, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                     0);
  constexpr char kLowerHexDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t index = 0; index < kShownBytes; ++index) {
    hex.push_back(kLowerHexDigits[digest[index] >> 4]);
    hex.push_back(kLowerHexDigits[digest[index] & 0x0F]);
  }
  lastText.assign(text);
  lastHex = hex;
  return hex;
}

}  // namespace

std::string SafeFileName(std::string_view name) {
  EscapedName escaped = Escape(name);
  // The limit applies after escaping: a 100-byte name with 60 slashes grows to 220 bytes and is
  // shortened.
  if (escaped.text.size() <= kMaximumFileNameBytes) return std::move(escaped.text);
  return ShortenedName(escaped, name);
}

std::string DecimalText(uint64 value) {
  std::string text;
  StringUtils::ConvertWideStringToUTF8(stringnumeric::ToString(value), text);
  return text;
}

std::string OriginTag(std::string_view scheme, std::string_view authority) {
  std::string_view hostAndPort = authority;
  const std::size_t at = hostAndPort.rfind('@');
  if (at != std::string_view::npos) hostAndPort.remove_prefix(at + 1);
  std::string_view host = hostAndPort;
  std::string_view port;
  const std::size_t closing = hostAndPort.rfind(']');
  const std::size_t colon = hostAndPort.rfind(':');
  if (colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing)) {
    host = hostAndPort.substr(0, colon);
    port = hostAndPort.substr(colon + 1);
  }
  if (host.empty()) return {};
  const std::string lowerScheme = LowerASCII(scheme);
  while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
  std::string origin = lowerScheme + "://" + LowerASCII(host) + ":";
  if (!port.empty()) {
    origin += port;
  } else if (lowerScheme == "https") {
    origin += "443";
  } else if (lowerScheme == "http") {
    origin += "80";
  }
  return DigestHex(origin);
}

std::string AssetFileName(std::string_view originTag, uint64 modificationTime, int32 resolution,
                          std::string_view assetID, std::string_view displayName) {
  if (originTag.empty() || modificationTime == 0) return {};
  const std::string time = DecimalText(modificationTime);
  if (time.empty()) return {};
  std::string name = "korvex-";
  name += originTag;
  name += '-';
  name += time;
  name += resolution == ILinkResourceInfo::kResolutionLow ? "-low-" : "-high-";
  name += assetID;
  name += '-';
  name += displayName;
  return SafeFileName(name);
}

std::string WorkflowFileName(std::string_view originTag, std::string_view assetID, std::string_view version,
                             std::string_view displayName) {
  if (originTag.empty() || version.empty()) return {};
  std::string name = "korvex-wf-";
  name += originTag;
  name += '-';
  name += assetID;
  name += '-';
  name += version;
  name += '-';
  name += displayName;
  return SafeFileName(name);
}

std::string WebLinkFileName(std::string_view scheme, std::string_view originTag, uint64 modificationTime, uint64 size,
                            std::string_view shortName) {
  if (originTag.empty() || modificationTime == 0) return {};
  const std::string time = DecimalText(modificationTime);
  const std::string sizeText = DecimalText(size);
  if (time.empty() || sizeText.empty()) return {};
  std::string name(scheme);
  name += '-';
  name += originTag;
  name += '-';
  name += time;
  name += '-';
  name += sizeText;
  name += '-';
  name += shortName;
  return SafeFileName(name);
}

}  // namespace CacheNaming
