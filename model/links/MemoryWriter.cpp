/*
 * Appends a transfer's chunks to a string in memory, the bounded variant checking its limit before
 * handing the chunk to the plain one.
 */
#include "links/MemoryWriter.h"

#include <string>

size_t AppendToString(char* data, size_t size, size_t count, void* text) {
  const size_t bytes = size * count;
  if (text == nullptr) return 0;
  try {
    static_cast<std::string*>(text)->append(data, bytes);
  } catch (...) {
    // An exception must not unwind through libcurl's C frames.
    return 0;
  }
  return bytes;
}

size_t AppendToBoundedString(char* data, size_t size, size_t count, void* target) {
  auto* bounded = static_cast<BoundedText*>(target);
  if (bounded == nullptr || bounded->text == nullptr) return 0;
  const size_t bytes = size * count;
  // Testing bytes first keeps the unsigned subtraction from wrapping. With limit 10 and 8 bytes
  // held, a chunk of 2 fits and one of 3 is refused.
  if (bytes > bounded->limit || bounded->text->size() > bounded->limit - bytes) return 0;
  return AppendToString(data, size, count, bounded->text);
}
