// A reading IPMStream on a file that opens the file only when first needed.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>

#include "IPMStream.h"
#include "StreamElements.h"

namespace host {

// Not a boss: it counts itself and deletes itself at the last Release. Used
// by one thread at a time. A file that cannot be opened puts the stream into
// the failure state; every later transfer then transfers nothing.
class FileStreamReadLazy final : public IPMStream {
 public:
  static FileStreamReadLazy* New(std::string path) { return new FileStreamReadLazy(std::move(path)); }

  IPMUnknown* QueryInterface(PMIID iid) const override;
  void AddRef() const override { count_.fetch_add(1, std::memory_order_relaxed); }
  void Release() const override;

  bool16 IsReading() const override { return kTrue; }
  bool16 IsWriting() const override { return kFalse; }
  StreamState GetStreamState() const override { return state_; }
  void SetStreamState(StreamState state) override { state_ = state; }

  uint32 XferByte(uchar* buffer, uint32 count) override;
  uchar XferByte(uchar& value) override { return ReadScalar(value); }
  int16 XferInt16(int16& value) override { return ReadScalar(value); }
  int32 XferInt32(int32& value) override { return ReadScalar(value); }
  int64 XferInt64(int64& value) override { return ReadScalar(value); }
  bool16 XferBool(bool16& value) override;
  uint32 XferInt16(int16* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](int16& value) { ReadScalar(value); });
  }
  uint32 XferInt32(int32* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](int32& value) { ReadScalar(value); });
  }
  uint32 XferInt64(int64* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](int64& value) { ReadScalar(value); });
  }
  uint32 XferBool(bool16* buffer, uint32 count) override {
    return TransferElements(*this, buffer, count, [this](bool16& value) { XferBool(value); });
  }
  double XferReal(double& value) override;
  UID XferReference(UID& value) override { return ReadScalar(value); }

  uint64 Seek(int64 offset, SeekFrom from) override;
  uint64 GetPosition() const override { return position_; }
  uint64 GetSize() const override;
  void SetEndOfStream() override {}
  ErrorCode Open() override;
  bool16 IsOpen() const override { return file_ != nullptr ? kTrue : kFalse; }
  void Flush() override {}
  void Close() override;

 private:
  explicit FileStreamReadLazy(std::string path) : path_(std::move(path)) {}
  ~FileStreamReadLazy() override { Close(); }

  // Opens the file when it is not open; false (state failure) when it cannot be.
  bool EnsureOpen();
  // Reads a little-endian integer; `value` changes only on a whole read.
  template <typename Value>
  Value ReadScalar(Value& value);

  std::string path_;
  std::FILE* file_ = nullptr;
  uint64 position_ = 0;
  StreamState state_ = kStreamStateGood;
  mutable std::atomic<int32> count_{1};
};

}  // namespace host
