// Collecting a transfer's body or headers in memory.
#pragma once

#include <cstddef>
#include <string>

// A libcurl write (or header) function appending each chunk to the
// std::string given as its data. Returns the chunk's size, or 0, which
// fails the transfer, when the string cannot grow. Runs on the transfer's
// thread; the string belongs to that transfer.
size_t AppendToString(char* data, size_t size, size_t count, void* text);

// The most bytes an answer that is small by nature may hold in memory: the
// download-URL answer, the token answer, the file-type answer and a probe's
// headers are a few hundred bytes each. A larger one fails its transfer.
inline constexpr std::size_t kSmallAnswerLimit = 1024 * 1024;

// A memory target that may not grow past `limit` bytes.
struct BoundedText {
  std::string* text = nullptr;
  std::size_t limit = 0;
};

// A libcurl write (or header) function appending each chunk to the
// BoundedText given as its data. Returns 0, which fails the transfer with
// CURLE_WRITE_ERROR, when the chunk would take the text past its limit or
// the text cannot grow; the text then keeps what it held before the chunk.
size_t AppendToBoundedString(char* data, size_t size, size_t count, void* target);
