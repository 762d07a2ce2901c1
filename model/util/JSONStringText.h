// Reading string values out of JSON text that is searched, not parsed: the
// readers of service answers find a value by the literal text of its key
// (which ends in the value's opening quote) and read the value from there as
// the JSON string it is. A value runs to its first unescaped double quote;
// its escapes (\" \\ \/ \b \f \n \r \t and \uXXXX, surrogate pairs
// included) are decoded. Text that is no valid JSON string (an unknown
// escape, a lone surrogate, a raw control character, bytes that are not
// UTF-8, no closing quote) gives no value: it is never used as it stands.
// Pure functions of their arguments: any thread, any bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace JSONStringText {

// The index of the double quote that closes the JSON string whose text
// starts at `start` (just after its opening quote): the first quote not
// escaped by a backslash. npos when none follows.
std::size_t StringEnd(std::string_view text, std::size_t start);

// `escaped`, the text between a JSON string's quotes, decoded to UTF-8;
// nullopt when it is not valid JSON string text.
std::optional<std::string> Decode(std::string_view escaped);

// The decoded string value that starts right after the first occurrence of
// `keyText` in `text` (a key text ending in the value's opening quote, such
// as "\"s3_file\":\""). nullopt when the key does not occur, no closing quote
// follows, or the value is not valid JSON string text.
std::optional<std::string> ValueAfter(std::string_view text, std::string_view keyText);

// True when `value` holds no double quote and no control character (U+0000
// to U+001F, U+007F): text that can stand in a stamp's metadata, a header or
// a URL as it is. Decoded values that fail it are refused by the readers.
bool IsPlainText(std::string_view value);

// ValueAfter, refused unless IsPlainText.
std::optional<std::string> PlainValueAfter(std::string_view text, std::string_view keyText);

}  // namespace JSONStringText
