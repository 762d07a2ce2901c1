// The array forms of IPMStream's transfers, element by element.
#pragma once

#include "IPMStream.h"

// Transfers up to `count` elements of `buffer` with `one` (the stream's
// single-element transfer), stopping when the stream is no longer good; an
// element is written back only when its transfer left the stream good.
// Returns how many whole elements went through.
template <class Value, class TransferOne>
uint32 TransferElements(const IPMStream& stream, Value* buffer, uint32 count, TransferOne one) {
  uint32 done = 0;
  for (; done < count && stream.GetStreamState() == IPMStream::kStreamStateGood; ++done) {
    Value element = buffer[done];
    one(element);
    if (stream.GetStreamState() != IPMStream::kStreamStateGood) break;
    buffer[done] = element;
  }
  return done;
}
