// Collecting a transfer's body or headers in memory.
#pragma once

#include <cstddef>

// A libcurl write (or header) function appending each chunk to the
// std::string given as its data. Returns the chunk's size, or 0, which
// fails the transfer, when the string cannot grow. Runs on the transfer's
// thread; the string belongs to that transfer.
size_t AppendToString(char* data, size_t size, size_t count, void* text);
