// Transfer of a list of UIDs over an IPMStream, for persistent implementations.
#pragma once

#include <vector>

#include "IPMStream.h"

namespace host {

// A 32-bit count, then each UID as 32 bits. Reading refuses a count the rest
// of the stream cannot hold (the stream fails) and leaves `list` unchanged
// unless everything was read.
void TransferUIDVector(IPMStream* stream, std::vector<UID>& list);

}  // namespace host
