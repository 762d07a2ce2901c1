#include "WideString.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "IPMStream.h"
#include "foundation/UTFCodec.h"

WideString::WideString(const char* utf8) {
  // Null gives an empty string. This overload ends at the first NUL, while the std::string one
  // keeps embedded NULs.
  if (utf8 != nullptr) UTFCodec::AppendUTF8AsUTF16(utf8, text_);
}

WideString::WideString(const std::string& utf8) { UTFCodec::AppendUTF8AsUTF16(utf8, text_); }

WideString::WideString(std::u16string text) : text_(std::move(text)) {}

WideString::WideString(const char16_t* text) {
  if (text != nullptr) text_ = text;
}

WideString& WideString::Append(const WideString& other) {
  text_ += other.text_;
  return *this;
}

WideString& WideString::Append(char16_t unit) {
  text_.push_back(unit);
  return *this;
}

WideString& WideString::Append(const char* utf8) {
  if (utf8 != nullptr) UTFCodec::AppendUTF8AsUTF16(utf8, text_);
  return *this;
}

WideString& WideString::Append(const std::string& utf8) {
  UTFCodec::AppendUTF8AsUTF16(utf8, text_);
  return *this;
}

namespace {

bool IsUpperCaseLetter(char16_t unit) {
  if (unit >= u'A' && unit <= u'Z') return true;
  // Latin-1 capitals. 0xD7 is the multiplication sign, which adding 0x20 would turn into the
  // division sign.
  return unit >= 0x00C0 && unit <= 0x00DE && unit != 0x00D7;
}

}  // namespace

void WideString::ToLower() {
  for (char16_t& unit : text_) {
    // Both ranges map to lower case by adding 0x20.
    if (IsUpperCaseLetter(unit)) unit = static_cast<char16_t>(unit + 0x20);
  }
}

// Items count from 0. For "a,b," split at commas, index 1 gives "b" and index 2 the empty item
// after the last comma. Index 3 is also empty, so the result does not tell an empty item from a
// missing one.
WideString WideString::GetItem(char16_t delimiter, int32 index) const {
  if (index < 0) return {};
  std::size_t start = 0;
  for (int32 skipped = 0; skipped < index; ++skipped) {
    const std::size_t found = text_.find(delimiter, start);
    if (found == std::u16string::npos) return {};
    start = found + 1;
  }
  const std::size_t end = text_.find(delimiter, start);
  return WideString(text_.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
}

std::string WideString::GetSystemString() const {
  std::string utf8;
  UTFCodec::AppendUTF16AsUTF8(text_, utf8);
  return utf8;
}

void WideString::ReadWrite(IPMStream* stream) {
  if (stream == nullptr) return;
  if (stream->IsReading()) {
    ReadFrom(stream);
    return;
  }
  WriteTo(stream);
}

void WideString::WriteTo(IPMStream* stream) const {
  if (text_.size() > static_cast<std::size_t>(std::numeric_limits<int32>::max())) {
    stream->SetStreamState(IPMStream::kStreamStateFailure);
    return;
  }
  int32 count = static_cast<int32>(text_.size());
  stream->XferInt32(count);
  // Units go out in blocks, little-endian as XferInt16 writes them (and
  // ReadFrom reads them), one call per block rather than one per unit.
  constexpr std::size_t kBlockUnits = 512;
  uchar block[kBlockUnits * 2];
  for (std::size_t first = 0; first < text_.size(); first += kBlockUnits) {
    const std::size_t taken = std::min(kBlockUnits, text_.size() - first);
    for (std::size_t index = 0; index < taken; ++index) {
      const auto unit = static_cast<uint16>(text_[first + index]);
      block[2 * index] = static_cast<uchar>(unit & 0xFF);
      block[2 * index + 1] = static_cast<uchar>(unit >> 8);
    }
    const auto bytes = static_cast<uint32>(taken * 2);
    if (stream->XferByte(block, bytes) != bytes) return;
  }
}

namespace {

// True when the stream reports a known size and fewer than `byteCount` bytes
// remain after the current position.
bool StreamTooShort(const IPMStream* stream, uint64 byteCount) {
  const uint64 size = stream->GetSize();
  // A size of 0 is taken as unknown, which lets the read go on.
  if (size == 0) return false;
  const uint64 position = stream->GetPosition();
  const uint64 remaining = position < size ? size - position : 0;
  return byteCount > remaining;
}

}  // namespace

void WideString::ReadFrom(IPMStream* stream) {
  text_.clear();
  int32 count = 0;
  stream->XferInt32(count);
  const bool countValid = stream->GetStreamState() == IPMStream::kStreamStateGood && count >= 0 &&
                          !StreamTooShort(stream, static_cast<uint64>(count) * 2u);
  if (!countValid) {
    stream->SetStreamState(IPMStream::kStreamStateFailure);
    return;
  }
  // Grow as units arrive rather than trusting the count: a stream of unknown
  // size may still hold a corrupt count. Units come in blocks, little-endian
  // as XferInt16 reads them, so a long document reads one call per block
  // rather than one per unit.
  constexpr int32 kBlockUnits = 512;
  uchar block[kBlockUnits * 2];
  std::u16string units;
  for (int32 left = count; left > 0;) {
    const int32 taken = left < kBlockUnits ? left : kBlockUnits;
    const uint32 bytes = static_cast<uint32>(taken) * 2u;
    if (stream->XferByte(block, bytes) != bytes || stream->GetStreamState() != IPMStream::kStreamStateGood) {
      stream->SetStreamState(IPMStream::kStreamStateFailure);
      return;
    }
    for (int32 index = 0; index < taken; ++index) {
      units.push_back(static_cast<char16_t>(block[2 * index] | (block[2 * index + 1] << 8)));
    }
    left -= taken;
  }
  text_ = std::move(units);
}
