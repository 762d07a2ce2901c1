/*
 * Implements a reference-counted stream over a string in memory, whose direction is fixed when it
 * is made. The same Xfer calls serve both directions: a writer stores the value it is given and a
 * reader replaces it, so one ReadWrite method can do both jobs. Numbers pass through XferInteger
 * and XferScalar to XferByte as little-endian bytes. While the state is not good, transfers do
 * nothing.
 */
#include "databases/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "HostIDs.h"

namespace host {

MemoryStream* MemoryStream::NewReader(std::string bytes) { return new MemoryStream(std::move(bytes), true); }
MemoryStream* MemoryStream::NewWriter() { return new MemoryStream(std::string(), false); }

IPMUnknown* MemoryStream::QueryInterface(PMIID iid) const {
  if (iid != IID_IPMSTREAM && iid != IID_IUNKNOWN) return nullptr;
  AddRef();
  return const_cast<MemoryStream*>(this);
}

void MemoryStream::AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }

void MemoryStream::Release() const {
  // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
  if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

uint32 MemoryStream::XferByte(uchar* buffer, uint32 count) {
  if (state_ != kStreamStateGood) return 0;
  if (!reading_) {
    if (position_ == bytes_.size()) {
      bytes_.append(reinterpret_cast<const char*>(buffer), count);
    } else {
      // After a seek back, writing replaces bytes in place and grows the string only as needed: 4
      // bytes at position 8 of 10 make it 12 long.
      if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
      std::memcpy(bytes_.data() + position_, buffer, count);
    }
    position_ += count;
    return count;
  }
  std::size_t available = bytes_.size() - position_;
  std::size_t taken = std::min<std::size_t>(available, count);
  std::memcpy(buffer, bytes_.data() + position_, taken);
  position_ += taken;
  // A short read still delivers what is there: with 3 bytes left and 5 wanted, 3 are copied and
  // returned.
  if (taken < count) state_ = kStreamStateEOF;
  return static_cast<uint32>(taken);
}

void MemoryStream::XferScalar(uint64& value, std::size_t size) {
  uchar buffer[8];
  if (!reading_) {
    for (std::size_t index = 0; index < size; ++index) buffer[index] = static_cast<uchar>(value >> (8 * index));
    XferByte(buffer, static_cast<uint32>(size));
    return;
  }
  // Unlike raw bytes, a number is read whole or not at all; on failure value and position stay as
  // they were.
  if (state_ != kStreamStateGood || bytes_.size() - position_ < size) {
    state_ = state_ == kStreamStateGood ? kStreamStateEOF : state_;
    return;
  }
  XferByte(buffer, static_cast<uint32>(size));
  uint64 result = 0;
  for (std::size_t index = 0; index < size; ++index) result |= static_cast<uint64>(buffer[index]) << (8 * index);
  value = result;
}

template <typename Value>
Value MemoryStream::XferInteger(Value& value) {
  using Unsigned = std::make_unsigned_t<Value>;
  // The unsigned type of the same width prevents sign extension: an int16 of -2 becomes 0xFFFE and
  // is written as FE FF.
  uint64 scalar = static_cast<Unsigned>(value);
  XferScalar(scalar, sizeof(Value));
  if (reading_ && state_ == kStreamStateGood) value = static_cast<Value>(static_cast<Unsigned>(scalar));
  return value;
}

uchar MemoryStream::XferByte(uchar& value) { return XferInteger(value); }
int16 MemoryStream::XferInt16(int16& value) { return XferInteger(value); }
int32 MemoryStream::XferInt32(int32& value) { return XferInteger(value); }
int64 MemoryStream::XferInt64(int64& value) { return XferInteger(value); }

bool16 MemoryStream::XferBool(bool16& value) {
  // A boolean travels as one byte; any non-zero byte reads as true.
  uchar byte = value ? 1 : 0;
  XferByte(byte);
  if (reading_ && state_ == kStreamStateGood) value = byte != 0 ? kTrue : kFalse;
  return value;
}

double MemoryStream::XferReal(double& value) {
  uint64 bits = 0;
  // The bit pattern is copied and not converted, so no precision is lost.
  std::memcpy(&bits, &value, sizeof bits);
  XferInteger(bits);
  if (reading_ && state_ == kStreamStateGood) std::memcpy(&value, &bits, sizeof bits);
  return value;
}

uint64 MemoryStream::Seek(int64 offset, SeekFrom from) {
  int64 base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? static_cast<int64>(position_)
                                                                      : static_cast<int64>(bytes_.size());
  int64 target = base + offset;
  // A reader may stand exactly at the end but not past it, since XferByte subtracts the position
  // from the size.
  if (target < 0 || (reading_ && static_cast<uint64>(target) > bytes_.size())) {
    state_ = kStreamStateFailure;
    return position_;
  }
  position_ = static_cast<std::size_t>(target);
  // A writer may go past the end; the gap is filled with zero bytes at once.
  if (!reading_ && position_ > bytes_.size()) bytes_.resize(position_);
  return position_;
}

}  // namespace host
