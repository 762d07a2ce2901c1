/*
 * Moves a list of UIDs through a stream in either direction: the stream's mode decides whether the
 * list is written out or replaced.
 */
#include "databases/UIDVectorTransfer.h"

namespace host {

void TransferUIDVector(IPMStream* stream, std::vector<UID>& list) {
  int32 count = static_cast<int32>(list.size());
  stream->XferInt32(count);
  if (!stream->IsReading()) {
    for (UID uid : list) {
      int32 value = static_cast<int32>(uid);
      stream->XferInt32(value);
    }
    return;
  }
  // A damaged count must not make the reader allocate what the stream cannot hold.
  const uint64 size = stream->GetSize();
  const uint64 position = stream->GetPosition();
  const uint64 remaining = size > position ? size - position : 0;
  // Widening to 64 bits keeps the product from wrapping. A count of 3 needs 12 bytes, so with 8
  // left the stream is failed before any UID is read.
  if (count < 0 || static_cast<uint64>(count) * 4 > remaining) {
    stream->SetStreamState(IPMStream::kStreamStateFailure);
    return;
  }
  std::vector<UID> read;
  read.reserve(static_cast<std::size_t>(count));
  for (int32 index = 0; index < count; ++index) {
    int32 value = 0;
    stream->XferInt32(value);
    read.push_back(static_cast<UID>(value));
  }
  if (stream->GetStreamState() == IPMStream::kStreamStateGood) list = std::move(read);
}

}  // namespace host
