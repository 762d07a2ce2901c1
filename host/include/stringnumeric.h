// Decimal text <-> integers for host text. Header-only and stateless.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <type_traits>

#include "PMTypes.h"
#include "WideString.h"

namespace stringnumeric {

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// Parses `text` as a decimal integer of type T. The whole text must be decimal
// digits, with one leading '-' allowed only for signed T; no blanks, no '+',
// not empty, and the value must fit T. On success sets `out` and returns
// kSuccess; otherwise returns kFailure and leaves `out` unchanged.
template <Integer T>
ErrorCode FromString(const WideString& text, T& out) {
  if (text.empty()) return kFailure;
  std::string ascii;
  ascii.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char16_t unit = text[index];
    const bool minus = unit == u'-' && index == 0 && std::is_signed_v<T>;
    // Units outside ASCII are refused before narrowing so that no other
    // character can pass as a digit.
    if (!minus && (unit < u'0' || unit > u'9')) return kFailure;
    ascii.push_back(static_cast<char>(unit));
  }
  T value{};
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  const auto [end, error] = std::from_chars(first, last, value, 10);
  if (error != std::errc{} || end != last) return kFailure;
  out = value;
  return kSuccess;
}

// The decimal text of `value` ('-' first when negative).
template <Integer T>
WideString ToString(T value) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, 10);
  if (error != std::errc{}) return {};
  return WideString(std::string(buffer, end));
}

}  // namespace stringnumeric
