// Host text: a sequence of UTF-16 code units.
#pragma once

#include <compare>
#include <cstddef>
#include <string>

#include "PMTypes.h"

class IPMStream;

// A value type holding UTF-16 text. Not synchronised: one object may be used
// by one thread at a time; distinct objects on any threads.
class VCHOST_API WideString {
 public:
  using const_iterator = std::u16string::const_iterator;

  WideString() = default;
  // Constructors for 8-bit text: decode UTF-8. Each byte that does not begin a
  // valid UTF-8 sequence becomes U+FFFD; NUL bytes inside a std::string are kept.
  explicit WideString(const char* utf8);
  explicit WideString(const std::string& utf8);
  explicit WideString(std::u16string text);
  explicit WideString(const char16_t* text);

  std::size_t size() const { return text_.size(); }
  int32 Length() const { return static_cast<int32>(text_.size()); }
  bool empty() const { return text_.empty(); }
  bool IsEmpty() const { return text_.empty(); }

  char16_t operator[](std::size_t index) const { return text_[index]; }
  char16_t& operator[](std::size_t index) { return text_[index]; }
  const_iterator begin() const { return text_.begin(); }
  const_iterator end() const { return text_.end(); }
  const std::u16string& u16() const { return text_; }

  WideString& Append(const WideString& other);
  WideString& Append(char16_t unit);
  // Appends UTF-8 text (ASCII is a subset), decoded as the constructors do.
  WideString& Append(const char* utf8);
  WideString& Append(const std::string& utf8);

  // Lower-cases in place: ASCII A-Z and the Latin-1 capitals U+00C0..U+00DE
  // (without U+00D7). Every other unit is left as it is.
  void ToLower();
  void Clear() { text_.clear(); }

  // The `index`-th (from 0) run of units between occurrences of `delimiter`.
  // Two adjacent delimiters enclose an empty item; an index past the last item
  // gives an empty string.
  WideString GetItem(char16_t delimiter, int32 index) const;

  // The text in the system's 8-bit encoding, which on this platform is UTF-8.
  std::string GetSystemString() const;

  // Persistent form: an int32 count of UTF-16 units (XferInt32), then each unit
  // (XferInt16). When reading, a negative count, a count larger than the bytes
  // the stream can still supply, or a failed transfer leaves the string empty
  // and sets the stream's state to kStreamStateFailure. A null stream is ignored.
  void ReadWrite(IPMStream* stream);

  friend bool operator==(const WideString& left, const WideString& right) = default;
  friend std::strong_ordering operator<=>(const WideString& left, const WideString& right) {
    return left.text_.compare(right.text_) <=> 0;
  }

 private:
  void ReadFrom(IPMStream* stream);
  void WriteTo(IPMStream* stream) const;

  std::u16string text_;
};
