// The stream handed to the host for EPS content: it owns a lazy file read
// stream and forwards every stream operation to it unchanged.
#pragma once

#include "CPMUnknown.h"
#include "IPMStream.h"

// On the proxy-stream boss; created empty by the link-resource handler and
// given its inner stream at once. Used by one thread at a time. While it has
// no inner stream every operation transfers nothing and reports failure.
class ProxyFileReadStreamLazy : public CPMUnknown<IPMStream> {
 public:
  explicit ProxyFileReadStreamLazy(IPMUnknown* boss) : CPMUnknown<IPMStream>(boss) {}
  ~ProxyFileReadStreamLazy() override { SetInnerStream(nullptr); }

  // Takes over the caller's reference to `stream` (null: no inner stream) and
  // releases the earlier inner stream.
  void SetInnerStream(IPMStream* stream);

  bool16 IsReading() const override { return inner_ ? inner_->IsReading() : kFalse; }
  bool16 IsWriting() const override { return inner_ ? inner_->IsWriting() : kFalse; }
  StreamState GetStreamState() const override { return inner_ ? inner_->GetStreamState() : kStreamStateFailure; }
  void SetStreamState(StreamState state) override {
    if (inner_) inner_->SetStreamState(state);
  }

  uint32 XferByte(uchar* buffer, uint32 count) override { return inner_ ? inner_->XferByte(buffer, count) : 0; }
  uchar XferByte(uchar& value) override { return inner_ ? inner_->XferByte(value) : value; }
  int16 XferInt16(int16& value) override { return inner_ ? inner_->XferInt16(value) : value; }
  int32 XferInt32(int32& value) override { return inner_ ? inner_->XferInt32(value) : value; }
  int64 XferInt64(int64& value) override { return inner_ ? inner_->XferInt64(value) : value; }
  bool16 XferBool(bool16& value) override { return inner_ ? inner_->XferBool(value) : value; }
  uint32 XferInt16(int16* buffer, uint32 count) override { return inner_ ? inner_->XferInt16(buffer, count) : 0; }
  uint32 XferInt32(int32* buffer, uint32 count) override { return inner_ ? inner_->XferInt32(buffer, count) : 0; }
  uint32 XferInt64(int64* buffer, uint32 count) override { return inner_ ? inner_->XferInt64(buffer, count) : 0; }
  uint32 XferBool(bool16* buffer, uint32 count) override { return inner_ ? inner_->XferBool(buffer, count) : 0; }
  double XferReal(double& value) override { return inner_ ? inner_->XferReal(value) : value; }
  UID XferReference(UID& value) override { return inner_ ? inner_->XferReference(value) : value; }

  uint64 Seek(int64 offset, SeekFrom from) override { return inner_ ? inner_->Seek(offset, from) : 0; }
  uint64 GetPosition() const override { return inner_ ? inner_->GetPosition() : 0; }
  uint64 GetSize() const override { return inner_ ? inner_->GetSize() : 0; }
  void SetEndOfStream() override {
    if (inner_) inner_->SetEndOfStream();
  }
  ErrorCode Open() override { return inner_ ? inner_->Open() : kFailure; }
  bool16 IsOpen() const override { return inner_ ? inner_->IsOpen() : kFalse; }
  void Flush() override {
    if (inner_) inner_->Flush();
  }
  void Close() override {
    if (inner_) inner_->Close();
  }

 private:
  IPMStream* inner_ = nullptr;  // owned
};
