/*
 * Wraps a WideString and a flag that tells whether the text may still be translated. Appending
 * forwards to the wide text, and translation looks up the UTF-8 form in the string tables. Numbers
 * are first formatted as plain text without regard to the locale.
 */
#include "PMString.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "plugins/StringTables.h"

PMString::PMString(const char* utf8) : text_(utf8) {}

PMString::PMString(const std::string& utf8) : text_(utf8) {}

PMString::PMString(const WideString& text) : text_(text) {}

void PMString::Translate() {
  if (!translatable_) return;
  // Cleared before the lookup, so a repeated call never looks up text that is already a
  // translation, nor repeats a failed search.
  translatable_ = kFalse;
  if (auto translation = StringTables::Instance().Lookup(GetUTF8String())) text_ = WideString(*translation);
}

std::string PMString::GetUTF8String() const { return text_.GetSystemString(); }

void PMString::SetCString(const char* text, int32 encoding) {
  // Any encoding other than 0 leaves the current text unchanged.
  if (encoding != 0) return;
  text_ = WideString(text);
}

PMString& PMString::Append(const PMString& other) {
  text_.Append(other.text_);
  return *this;
}

PMString& PMString::Append(const WideString& other) {
  text_.Append(other);
  return *this;
}

PMString& PMString::Append(const char* utf8) {
  text_.Append(utf8);
  return *this;
}

PMString& PMString::Append(char16_t unit) {
  text_.Append(unit);
  return *this;
}

namespace {

void StripTrailingZeros(std::string& number) {
  // Without a point the zeros carry value: "100" stays, while "2.500" becomes "2.5" and "3.000"
  // becomes "3".
  if (number.find('.') == std::string::npos) return;
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == '.') number.pop_back();
}

}  // namespace

PMString& PMString::AppendNumber(double value, int32 precision, bool16 keepTrailingZeros, bool16 round) {
  precision = std::clamp<int32>(precision, 0, 15);
  // to_chars rounds, so unwanted digits are cut beforehand: 2.679 with precision 2 is scaled to
  // 267.9, cut to 267 and gives 2.67.
  if (!round && std::isfinite(value)) {
    const double scale = std::pow(10.0, precision);
    value = std::trunc(value * scale) / scale;
  }
  char buffer[400];  // enough for the widest finite double with 15 decimals
  // to_chars is locale-independent, so the point is always '.'.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (error != std::errc{}) return *this;
  std::string number(buffer, end);
  if (!keepTrailingZeros) StripTrailingZeros(number);
  text_.Append(number);
  return *this;
}

PMString& PMString::AppendNumber(int64 value) {
  text_.Append(std::to_string(value));
  return *this;
}
