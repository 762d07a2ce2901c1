// Host display string: text plus whether it is a key still to be translated.
#pragma once

#include <string>

#include "PMTypes.h"
#include "WideString.h"

// A display string. A new string is translatable, that is, taken to be a key
// of the string tables until Translate replaces it with its translation.
// Not synchronised: one object per thread at a time.
class VCHOST_API PMString {
 public:
  PMString() = default;
  explicit PMString(const char* utf8);
  explicit PMString(const std::string& utf8);
  explicit PMString(const WideString& text);

  void SetTranslatable(bool16 translatable) { translatable_ = translatable ? kTrue : kFalse; }
  bool16 GetTranslatable() const { return translatable_; }

  // When translatable: replaces the text with its translation for the current
  // locale, else for en_US, else keeps the key itself. Always leaves the string
  // not translatable, so a second call changes nothing.
  void Translate();

  std::string GetUTF8String() const;
  const WideString& GetWideString() const { return text_; }
  bool IsEmpty() const { return text_.IsEmpty(); }
  int32 CharCount() const { return text_.Length(); }

  // Replace the text; the translatable flag is kept.
  void SetString(const WideString& text) { text_ = text; }
  void SetString(const std::string& utf8) { text_ = WideString(utf8); }
  // `encoding` 0 is the system encoding, UTF-8 on this platform; no other
  // encoding is known, and an unknown one leaves the string unchanged.
  void SetCString(const char* text, int32 encoding = 0);
  void Clear() { text_.Clear(); }

  PMString& Append(const PMString& other);
  PMString& Append(const WideString& other);
  PMString& Append(const char* utf8);
  PMString& Append(char16_t unit);
  // Appends the decimal text of `value` with `precision` digits after the point
  // (0..15; out of range is clamped). With `keepTrailingZeros` false, trailing
  // zeros and a bare point are removed. With `round` true the value is rounded
  // to the precision, else truncated towards zero. The point is always '.'.
  PMString& AppendNumber(double value, int32 precision, bool16 keepTrailingZeros, bool16 round);
  PMString& AppendNumber(int64 value);

  // Equal texts make equal strings; the translatable flag is not compared.
  friend bool operator==(const PMString& left, const PMString& right) { return left.text_ == right.text_; }

 private:
  WideString text_;
  bool16 translatable_ = kTrue;
};
