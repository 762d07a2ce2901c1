// A byte-vector IPMStream for the tests: reads from given bytes or writes to
// a growing buffer. Little-endian, as the host's streams are.
#pragma once

#include <cstring>
#include <vector>

#include "IPMStream.h"
#include "StreamElements.h"

// Keeps a whole stream in memory, with the direction fixed by the constructor. The same Xfer call
// stores a value when writing and fills it when reading. Scalars pass through XferScalar, arrays
// hand their elements to it one by one, and these paths and raw byte blocks end in Transfer, which
// alone moves bytes and advances the position. Transfer also checks the shared state, so one short
// read stops the transfers that follow.
class MemoryTestStream final : public IPMStream {
 public:
  // A writing stream.
  MemoryTestStream() = default;
  // A reading stream over `bytes`. With `reportSize` false GetSize answers 0,
  // as a stream of unknown length does.
  explicit MemoryTestStream(std::vector<uchar> bytes, bool reportSize = true)
      : bytes_(std::move(bytes)), reading_(true), reportSize_(reportSize) {}

  // Hands out the live buffer, not a copy, so later writes change what the caller sees.
  const std::vector<uchar>& Bytes() const { return bytes_; }

  IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
  // Counting does nothing and Release never deletes, so a test can keep the stream as a plain
  // local object, which must outlive its users.
  void AddRef() const override {}
  void Release() const override {}

  bool16 IsReading() const override { return reading_ ? kTrue : kFalse; }
  bool16 IsWriting() const override { return reading_ ? kFalse : kTrue; }
  StreamState GetStreamState() const override { return state_; }
  // After a short read this is the only way back to the good state, since Seek leaves the state
  // alone.
  void SetStreamState(StreamState state) override { state_ = state; }

  uint32 XferByte(uchar* buffer, uint32 count) override { return Transfer(buffer, count); }
  uchar XferByte(uchar& value) override { return XferScalar(value); }
  int16 XferInt16(int16& value) override { return XferScalar(value); }
  int32 XferInt32(int32& value) override { return XferScalar(value); }
  int64 XferInt64(int64& value) override { return XferScalar(value); }
  bool16 XferBool(bool16& value) override { return XferScalar(value); }
  uint32 XferInt16(int16* buffer, uint32 count) override { return XferArray(buffer, count); }
  uint32 XferInt32(int32* buffer, uint32 count) override { return XferArray(buffer, count); }
  uint32 XferInt64(int64* buffer, uint32 count) override { return XferArray(buffer, count); }
  uint32 XferBool(bool16* buffer, uint32 count) override { return XferArray(buffer, count); }
  double XferReal(double& value) override { return XferScalar(value); }
  UID XferReference(UID& value) override { return XferScalar(value); }

  uint64 Seek(int64 offset, SeekFrom from) override {
    const int64 base = from == kSeekFromStart     ? 0
                       : from == kSeekFromCurrent ? static_cast<int64>(position_)
                                                  : static_cast<int64>(bytes_.size());
    // A target before the start becomes 0: from position 4, an offset of -6 gives -2 and so 0.
    const int64 target = base + offset;
    position_ = target < 0 ? 0 : static_cast<std::size_t>(target);
    return position_;
  }
  uint64 GetPosition() const override { return position_; }
  uint64 GetSize() const override { return reportSize_ ? bytes_.size() : 0; }
  void SetEndOfStream() override {
    // Makes the written data end at the current position: after a seek to 2 in a five-byte buffer,
    // two bytes remain. A reading stream keeps its bytes.
    if (!reading_) bytes_.resize(position_);
  }
  ErrorCode Open() override { return kSuccess; }
  bool16 IsOpen() const override { return kTrue; }
  void Flush() override {}
  void Close() override {}

 private:
  template <class T>
  uint32 XferArray(T* buffer, uint32 count) {
    // Sending elements through XferScalar gives an array the same byte layout as single values.
    return TransferElements(*this, buffer, count, [this](T& value) { XferScalar(value); });
  }

  // The test machine is little-endian, so a scalar's bytes are copied as they lie.
  template <class T>
  T XferScalar(T& value) {
    uchar buffer[sizeof(T)];
    if (!reading_) std::memcpy(buffer, &value, sizeof(T));
    // The value is assigned only after a complete read, so a short read leaves the caller's value
    // as it was, and that old value is also what gets returned.
    if (Transfer(buffer, sizeof(T)) == sizeof(T) && reading_) std::memcpy(&value, buffer, sizeof(T));
    return value;
  }

  // Moves all `count` bytes or none, and returns `count` or 0 accordingly.
  uint32 Transfer(uchar* buffer, uint32 count) {
    // Even a request that would fit is refused once the state is no longer good.
    if (state_ != kStreamStateGood) return 0;
    if (!reading_) {
      // New bytes go to the end of the buffer, and the position then follows to the new size.
      bytes_.insert(bytes_.end(), buffer, buffer + count);
      position_ = bytes_.size();
      return count;
    }
    if (bytes_.size() - position_ < count) {
      // With 3 bytes left and 4 asked for, nothing is copied and the position stays, so the
      // remaining bytes are not consumed.
      state_ = kStreamStateEOF;
      return 0;
    }
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

  std::vector<uchar> bytes_;
  // The default matches the constructor without arguments, which makes a writing stream.
  bool reading_ = false;
  bool reportSize_ = true;
  std::size_t position_ = 0;
  StreamState state_ = kStreamStateGood;
};
