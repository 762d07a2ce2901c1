#include "databases/UIDVectorTransfer.h"

#include <cstddef>

namespace host {
namespace {

// The host's streams carry a 32-bit integer as four bytes, least significant
// first: a list goes as one block of those bytes, not one call per UID (the
// link manager's and a page's lists are copied for every undo step).
constexpr std::size_t kUIDBytes = 4;

}  // namespace

void TransferUIDVector(IPMStream* stream, std::vector<UID>& list) {
  int32 count = static_cast<int32>(list.size());
  stream->XferInt32(count);
  if (!stream->IsReading()) {
    // The link manager's lists are written for every undo step of a
    // placing: the buffer is kept between calls rather than made anew.
    thread_local std::vector<uchar> bytes;
    bytes.resize(list.size() * kUIDBytes);
    for (std::size_t index = 0; index < list.size(); ++index) {
      const uint32 value = static_cast<uint32>(list[index]);
      for (std::size_t byte = 0; byte < kUIDBytes; ++byte)
        bytes[index * kUIDBytes + byte] = static_cast<uchar>(value >> (8 * byte));
    }
    if (!bytes.empty()) stream->XferByte(bytes.data(), static_cast<uint32>(bytes.size()));
    return;
  }
  // A damaged count must not make the reader allocate what the stream cannot hold.
  const uint64 size = stream->GetSize();
  const uint64 position = stream->GetPosition();
  const uint64 remaining = size > position ? size - position : 0;
  if (count < 0 || static_cast<uint64>(count) * kUIDBytes > remaining) {
    stream->SetStreamState(IPMStream::kStreamStateFailure);
    return;
  }
  std::vector<uchar> bytes(static_cast<std::size_t>(count) * kUIDBytes);
  if (!bytes.empty() && stream->XferByte(bytes.data(), static_cast<uint32>(bytes.size())) != bytes.size()) return;
  if (stream->GetStreamState() != IPMStream::kStreamStateGood) return;
  std::vector<UID> read(static_cast<std::size_t>(count));
  for (std::size_t index = 0; index < read.size(); ++index) {
    uint32 value = 0;
    for (std::size_t byte = 0; byte < kUIDBytes; ++byte)
      value |= static_cast<uint32>(bytes[index * kUIDBytes + byte]) << (8 * byte);
    read[index] = static_cast<UID>(value);
  }
  list = std::move(read);
}

}  // namespace host
