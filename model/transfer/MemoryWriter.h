// Collecting a transfer's body or headers in memory.
#pragma once

#include <curl/curl.h>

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

// The most bytes of capacity that all memory targets being filled at once
// may hold together: thirty state checks against huge answers at once hold
// this much, not thirty times the bound of one. Past it a chunk is refused
// as it is past the bound of one answer. Real answers are far smaller.
inline constexpr std::size_t kAnswersInMemoryLimit = 48 * 1024 * 1024;

// The share of kAnswersInMemoryLimit that one memory target holds; given
// back when it goes. Not copyable; used by the transfer's thread.
class AnswerMemoryShare {
 public:
  AnswerMemoryShare() = default;
  ~AnswerMemoryShare();
  AnswerMemoryShare(const AnswerMemoryShare&) = delete;
  AnswerMemoryShare& operator=(const AnswerMemoryShare&) = delete;

  // Takes the share up to `bytes` in all; false, with the share unchanged,
  // when the limit of all shares together does not leave that much.
  bool GrowTo(std::size_t bytes);
  std::size_t Held() const { return held_; }

  // Bytes held by all shares now (for tests).
  static std::size_t HeldByAll();

 private:
  std::size_t held_ = 0;
};

// Gives the memory of `text` back at once, to the system too, when it holds
// a large answer that failed its bound: otherwise each worker thread's heap
// would keep the high-water mark of the answers it received.
void ReleaseRefusedAnswer(std::string& text);

// A memory target that may not grow past `limit` bytes, its capacity taken
// from the shared limit of all answers being received.
struct BoundedText {
  // `transfer`, when given, is the handle whose body this receives: an
  // answer that declares a Content-Length past the limit is refused at its
  // first chunk, before anything of it is kept.
  BoundedText(std::string* target, std::size_t bound, CURL* transfer = nullptr)
      : text(target), limit(bound), handle(transfer) {}

  std::string* text;
  std::size_t limit;
  CURL* handle;
  AnswerMemoryShare share;
};

// A libcurl write (or header) function appending each chunk to the
// BoundedText given as its data. Returns 0, which fails the transfer with
// CURLE_WRITE_ERROR, when the chunk would take the text past its limit, the
// answers being received together past kAnswersInMemoryLimit, or the text
// cannot grow; the text then keeps what it held before the chunk. The
// capacity never goes past the limit (doubling alone would give 16 MiB of
// text 31 MiB).
size_t AppendToBoundedString(char* data, size_t size, size_t count, void* target);
