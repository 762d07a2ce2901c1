// The host's byte stream, used for persistent data and for link content.
#pragma once

#include "IPMUnknown.h"

// One stream either reads or writes. The Xfer operations serve both
// directions: reading fills the argument, writing takes its value, so a
// persistent implementation's ReadWrite is one function for both. Scalars are
// little-endian. After a failed or short read the state becomes EOF or failure
// and the argument is left unchanged.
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

  // Position in bytes from the start; Seek returns the new position.
  virtual uint64 Seek(int64 offset, SeekFrom from) = 0;
  virtual uint64 GetPosition() const = 0;
  // Total size in bytes, where known (0 otherwise).
  virtual uint64 GetSize() const = 0;
  virtual void Flush() = 0;
  virtual void Close() = 0;
};
