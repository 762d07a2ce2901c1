/*
 * Reads a file through stdio behind the stream interface, opening it on first use. Scalar, boolean
 * and real transfers all come down to the buffer form of XferByte, which advances position_ and
 * turns a short read into the end or failure state. Close keeps position_, so a later read reopens
 * the file and goes on from there. A successful opening is entered in OpenFileRegistry until
 * Close, and StreamUtil answers its open-file question from that registry.
 */
#include "foundation/FileStreamReadLazy.h"

#include <sys/stat.h>

#include <cstring>
#include <type_traits>

#include "HostIDs.h"
#include "StreamUtil.h"
#include "foundation/OpenFileRegistry.h"

namespace host {

IPMUnknown* FileStreamReadLazy::QueryInterface(PMIID iid) const {
  if (iid != IID_IPMSTREAM && iid != IID_IUNKNOWN) return nullptr;
  // The returned pointer carries its own reference, which the caller has to release.
  AddRef();
  return const_cast<FileStreamReadLazy*>(this);
}

void FileStreamReadLazy::Release() const {
  // fetch_sub returns the old count, so 1 means this was the last reference. The acquire-release
  // order makes earlier work by other holders visible before the delete.
  if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

bool FileStreamReadLazy::EnsureOpen() {
  if (file_ != nullptr) return true;
  // A failed opening is not tried again until SetStreamState moves the stream out of the failure
  // state.
  if (state_ == kStreamStateFailure) return false;
  file_ = std::fopen(path_.c_str(), "rb");
  if (file_ == nullptr || fseeko(file_, static_cast<off_t>(position_), SEEK_SET) != 0) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    state_ = kStreamStateFailure;
    return false;
  }
  OpenFileRegistry::Opened(path_);
  return true;
}

ErrorCode FileStreamReadLazy::Open() { return EnsureOpen() ? kSuccess : kFailure; }

void FileStreamReadLazy::Close() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  OpenFileRegistry::Closed(path_);
}

uint32 FileStreamReadLazy::XferByte(uchar* buffer, uint32 count) {
  // At the end state this returns 0 as well, until a Seek brings the stream back to good.
  if (state_ != kStreamStateGood || !EnsureOpen()) return 0;
  const std::size_t read = std::fread(buffer, 1, count, file_);
  position_ += read;
  if (read < count) state_ = std::ferror(file_) != 0 ? kStreamStateFailure : kStreamStateEOF;
  return static_cast<uint32>(read);
}

template <typename Value>
Value FileStreamReadLazy::ReadScalar(Value& value) {
  using Unsigned = std::make_unsigned_t<Value>;
  uchar bytes[sizeof(Value)];
  // A short read leaves `value` alone, but the bytes it did get are consumed.
  if (XferByte(bytes, sizeof(Value)) != sizeof(Value)) return value;
  Unsigned result = 0;
  for (std::size_t index = 0; index < sizeof(Value); ++index) {
    // The first byte is the lowest, whatever the machine's byte order: 0x34, 0x12 give 0x34 | 0x12
    // << 8 = 0x1234.
    result = static_cast<Unsigned>(result | (static_cast<Unsigned>(bytes[index]) << (8 * index)));
  }
  value = static_cast<Value>(result);
  return value;
}

bool16 FileStreamReadLazy::XferBool(bool16& value) {
  // One byte, as the host's memory streams write it; any non-zero byte is true.
  uchar byte = 0;
  if (XferByte(&byte, 1) == 1) value = byte != 0 ? kTrue : kFalse;
  return value;
}

double FileStreamReadLazy::XferReal(double& value) {
  uint64 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const StreamState before = state_;
  ReadScalar(bits);
  if (before == kStreamStateGood && state_ == kStreamStateGood) std::memcpy(&value, &bits, sizeof bits);
  return value;
}

uint64 FileStreamReadLazy::Seek(int64 offset, SeekFrom from) {
  if (!EnsureOpen()) return position_;
  const int64 base = from == kSeekFromStart     ? 0
                     : from == kSeekFromCurrent ? static_cast<int64>(position_)
                                                : static_cast<int64>(GetSize());
  const int64 target = base + offset;
  // The end itself is a valid target. With 100 bytes, -10 from the end gives 90, while 101 from
  // the start fails and leaves position_ as it was.
  if (target < 0 || static_cast<uint64>(target) > GetSize() || fseeko(file_, static_cast<off_t>(target), SEEK_SET) != 0) {
    state_ = kStreamStateFailure;
    return position_;
  }
  position_ = static_cast<uint64>(target);
  // Only the end state is cleared; an earlier failure outlasts a successful seek.
  if (state_ == kStreamStateEOF) state_ = kStreamStateGood;
  return position_;
}

uint64 FileStreamReadLazy::GetSize() const {
  struct stat status {};
  if (file_ != nullptr) {
    // The open handle is measured rather than the path, which may meanwhile name a replaced file.
    if (fstat(fileno(file_), &status) == 0) return static_cast<uint64>(status.st_size);
    return 0;
  }
  return stat(path_.c_str(), &status) == 0 ? static_cast<uint64>(status.st_size) : 0;
}

}  // namespace host

IPMStream* StreamUtil::CreateFileStreamReadLazy(const IDFile& file, int32 mode, uint32, uint32) {
  if (mode != kOpenReadOnly || !file.HasPath()) return nullptr;
  // The new stream starts with a count of one, which belongs to the caller.
  return host::FileStreamReadLazy::New(file.GetPath());
}

bool16 StreamUtil::IsFileStreamOpen(const IDFile& file) {
  return host::OpenFileRegistry::IsOpen(file.GetPath()) ? kTrue : kFalse;
}
