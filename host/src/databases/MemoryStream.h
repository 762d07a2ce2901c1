// An IPMStream over bytes in memory: how the host reads and writes the
// persistent state of implementations.
#pragma once

#include <atomic>
#include <utility>
#include <string>

#include "IPMStream.h"
#include "StreamElements.h"

namespace host {

// Not a boss: it counts itself and deletes itself at the last Release. A
// stream belongs to one thread at a time.
class MemoryStream final : public IPMStream {
 public:
  static MemoryStream* NewReader(std::string bytes);
  static MemoryStream* NewWriter();

  IPMUnknown* QueryInterface(PMIID iid) const override;
  void AddRef() const override;
  void Release() const override;

  bool16 IsReading() const override { return reading_ ? kTrue : kFalse; }
  bool16 IsWriting() const override { return reading_ ? kFalse : kTrue; }
  StreamState GetStreamState() const override { return state_; }
  void SetStreamState(StreamState state) override { state_ = state; }

  uint32 XferByte(uchar* buffer, uint32 count) override;
  uchar XferByte(uchar& value) override;
  int16 XferInt16(int16& value) override;
  int32 XferInt32(int32& value) override;
  int64 XferInt64(int64& value) override;
  bool16 XferBool(bool16& value) override;
  uint32 XferInt16(int16* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](int16& value) { XferInt16(value); });
  }
  uint32 XferInt32(int32* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](int32& value) { XferInt32(value); });
  }
  uint32 XferInt64(int64* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](int64& value) { XferInt64(value); });
  }
  uint32 XferBool(bool16* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](bool16& value) { XferBool(value); });
  }
  double XferReal(double& value) override;
  UID XferReference(UID& value) override { return XferInteger(value); }

  uint64 Seek(int64 offset, SeekFrom from) override;
  uint64 GetPosition() const override { return position_; }
  uint64 GetSize() const override { return bytes_.size(); }
  void SetEndOfStream() override {
    if (!reading_) bytes_.resize(position_);
  }
  ErrorCode Open() override { return kSuccess; }
  bool16 IsOpen() const override { return kTrue; }
  void Flush() override {}
  void Close() override {}

  const std::string& Bytes() const { return bytes_; }
  // Hands the bytes over; the stream is empty afterwards.
  std::string TakeBytes() {
    position_ = 0;
    return std::move(bytes_);
  }

 private:
  MemoryStream(std::string bytes, bool reading) : bytes_(std::move(bytes)), reading_(reading) {}
  ~MemoryStream() override = default;
  // Transfers a little-endian scalar of `size` bytes.
  void XferScalar(uint64& value, std::size_t size);
  // Transfers an integer of Value's width; a read changes `value` only when
  // the stream still is good afterwards.
  template <typename Value>
  Value XferInteger(Value& value);

  std::string bytes_;
  std::size_t position_ = 0;
  bool reading_;
  StreamState state_ = kStreamStateGood;
  mutable std::atomic<int32> count_{1};
};

}  // namespace host
