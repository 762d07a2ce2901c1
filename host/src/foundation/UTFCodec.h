// UTF-8 <-> UTF-16 transcoding behind WideString (and so PMString and StringUtils).
// Internal to libvchost. Pure functions: safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace UTFCodec {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

// Appends the UTF-16 form of `utf8` to `out`. Each byte that does not start a
// complete, shortest-form, non-surrogate sequence of at most U+10FFFF becomes
// one U+FFFD, and decoding resumes at the next byte. NUL bytes are kept.
void AppendUTF8AsUTF16(std::string_view utf8, std::u16string& out);

// Appends the UTF-8 form of `utf16` to `out`. A valid surrogate pair becomes one
// 4-byte sequence; a lone surrogate becomes EF BF BD (U+FFFD).
void AppendUTF16AsUTF8(std::u16string_view utf16, std::string& out);

}  // namespace UTFCodec
