/*
 * Converts between UTF-8 and UTF-16 one code point at a time, appending to the caller's string.
 * Each loop decodes at its current position, hands the value to the encoder for the other form,
 * and puts U+FFFD in place of malformed input. No state is kept between calls, so a sequence split
 * across two calls is decoded as broken pieces.
 */
#include "foundation/UTFCodec.h"

#include <cstdint>

namespace UTFCodec {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes one sequence at `position`. Returns its length in bytes and sets
// `codePoint`, or returns 0 when the byte at `position` starts no valid sequence.
std::size_t DecodeOne(std::string_view utf8, std::size_t position, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(utf8[position]);
  if (lead < 0x80u) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t minimum = 0;
  char32_t value = 0;
  // The lead byte gives the length and the top bits of the value. The minimum is the smallest
  // value that needs that length, kept for the overlong check after the loop.
  if (lead >= 0xC2u && lead <= 0xDFu) {
    length = 2;
    minimum = 0x80;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    length = 3;
    minimum = 0x800;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    length = 4;
    minimum = 0x10000;
    value = lead & 0x07u;
  } else {
    return 0;  // continuation byte, overlong lead C0/C1, or F5..FF
  }
  // Position is below the size here, so the subtraction cannot wrap, and the loop stays inside the
  // view.
  if (utf8.size() - position < length) return 0;
  for (std::size_t index = 1; index < length; ++index) {
    const auto byte = static_cast<unsigned char>(utf8[position + index]);
    if (!IsContinuation(byte)) return 0;
    // Six more bits per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3Fu);
  }
  // The lead ranges alone let some bad values through: E0 80 80 gives 0, below 0x800, and F4 90 80
  // 80 gives 0x110000.
  if (value < minimum || value > 0x10FFFF) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  codePoint = value;
  return length;
}

void AppendCodePointAsUTF16(char32_t codePoint, std::u16string& out) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  // The 20-bit offset splits into two halves of ten bits: U+1F600 has offset 0xF600 and becomes
  // D83D DE00.
  const char32_t offset = codePoint - 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

void AppendCodePointAsUTF8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace

void AppendUTF8AsUTF16(std::string_view utf8, std::u16string& out) {
  // Enough for the whole result: a sequence never yields more units than it has bytes, and a bad
  // byte yields one.
  out.reserve(out.size() + utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    char32_t codePoint = 0;
    const std::size_t length = DecodeOne(utf8, position, codePoint);
    if (length == 0) {
      out.push_back(kReplacementCharacter);
      // Stepping a single byte keeps valid text after a broken sequence: E2 82 41 gives two
      // U+FFFD, then "A".
      ++position;
      continue;
    }
    AppendCodePointAsUTF16(codePoint, out);
    position += length;
  }
}

void AppendUTF16AsUTF8(std::u16string_view utf16, std::string& out) {
  // Only a lower bound, since one unit can take three bytes; the string may still grow.
  out.reserve(out.size() + utf16.size());
  std::size_t position = 0;
  while (position < utf16.size()) {
    const char16_t unit = utf16[position];
    const bool pairFollows =
        IsHighSurrogate(unit) && position + 1 < utf16.size() && IsLowSurrogate(utf16[position + 1]);
    if (pairFollows) {
      const char32_t high = unit - 0xD800u;
      const char32_t low = utf16[position + 1] - 0xDC00u;
      AppendCodePointAsUTF8(0x10000 + (high << 10) + low, out);
      position += 2;
      continue;
    }
    const bool loneSurrogate = IsHighSurrogate(unit) || IsLowSurrogate(unit);
    AppendCodePointAsUTF8(loneSurrogate ? kReplacementCharacter : unit, out);
    ++position;
  }
}

}  // namespace UTFCodec
