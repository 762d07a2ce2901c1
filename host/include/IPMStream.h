// The host's byte stream, used for persistent data and for link content.
#pragma once

#include "IPMUnknown.h"

// One stream either reads or writes. The Xfer operations serve both
// directions: reading fills the argument, writing takes its value, so a
// persistent implementation's ReadWrite is one function for both. Scalars are
// little-endian. After a failed or short read the state becomes EOF or failure
// and the argument is left unchanged (the array forms: the elements not read).
class VCHOST_API IPMStream : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID{321};

  enum StreamState : int32 { kStreamStateGood = 0, kStreamStateEOF = 1, kStreamStateFailure = 2 };
  enum SeekFrom : int32 { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

  virtual bool16 IsReading() const = 0;
  virtual bool16 IsWriting() const = 0;
  virtual StreamState GetStreamState() const = 0;
  virtual void SetStreamState(StreamState state) = 0;

  // Transfers up to `count` bytes; returns how many were transferred.
  virtual uint32 XferByte(uchar* buffer, uint32 count) = 0;
  virtual uchar XferByte(uchar& value) = 0;
  virtual int16 XferInt16(int16& value) = 0;
  virtual int32 XferInt32(int32& value) = 0;
  virtual int64 XferInt64(int64& value) = 0;
  virtual bool16 XferBool(bool16& value) = 0;

  // Array forms: up to `count` elements; each returns how many whole elements
  // were transferred.
  virtual uint32 XferInt16(int16* buffer, uint32 count) = 0;
  virtual uint32 XferInt32(int32* buffer, uint32 count) = 0;
  virtual uint32 XferInt64(int64* buffer, uint32 count) = 0;
  virtual uint32 XferBool(bool16* buffer, uint32 count) = 0;
  // An IEEE 754 double, as the 64 bits of its representation.
  virtual double XferReal(double& value) = 0;
  // A UID of the stream's database, as 32 bits.
  virtual UID XferReference(UID& value) = 0;

  // Position in bytes from the start; Seek returns the new position.
  virtual uint64 Seek(int64 offset, SeekFrom from) = 0;
  virtual uint64 GetPosition() const = 0;
  // Total size in bytes, where known (0 otherwise).
  virtual uint64 GetSize() const = 0;
  // Writing streams: the data ends at the current position (what lay beyond
  // is dropped). Reading streams: no effect.
  virtual void SetEndOfStream() = 0;
  // A stream on a file may open it only when first needed: Open opens it now
  // (kSuccess when it is open afterwards); IsOpen tells whether it is. Memory
  // streams are always open.
  virtual ErrorCode Open() = 0;
  virtual bool16 IsOpen() const = 0;
  virtual void Flush() = 0;
  virtual void Close() = 0;
};
