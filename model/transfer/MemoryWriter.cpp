#include "transfer/MemoryWriter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

size_t AppendToString(char* data, size_t size, size_t count, void* text) {
  const size_t bytes = size * count;
  if (text == nullptr) return 0;
  try {
    static_cast<std::string*>(text)->append(data, bytes);
  } catch (...) {
    return 0;
  }
  return bytes;
}

namespace {

std::atomic<std::size_t>& AllShares() {
  static std::atomic<std::size_t> held{0};
  return held;
}

}  // namespace

AnswerMemoryShare::~AnswerMemoryShare() { AllShares().fetch_sub(held_, std::memory_order_relaxed); }

bool AnswerMemoryShare::GrowTo(std::size_t bytes) {
  if (bytes <= held_) return true;
  const std::size_t more = bytes - held_;
  std::atomic<std::size_t>& all = AllShares();
  std::size_t now = all.load(std::memory_order_relaxed);
  do {
    if (now > kAnswersInMemoryLimit || more > kAnswersInMemoryLimit - now) return false;
  } while (!all.compare_exchange_weak(now, now + more, std::memory_order_relaxed));
  held_ = bytes;
  return true;
}

std::size_t AnswerMemoryShare::HeldByAll() { return AllShares().load(std::memory_order_relaxed); }

void ReleaseRefusedAnswer(std::string& text) {
  constexpr std::size_t kWorthGivingBack = 1024 * 1024;
  if (text.capacity() < kWorthGivingBack) return;
  std::string().swap(text);
  ::malloc_trim(0);
}

size_t AppendToBoundedString(char* data, size_t size, size_t count, void* target) {
  auto* bounded = static_cast<BoundedText*>(target);
  if (bounded == nullptr || bounded->text == nullptr) return 0;
  const size_t bytes = size * count;
  std::string& text = *bounded->text;
  if (bytes > bounded->limit || text.size() > bounded->limit - bytes) return 0;
  if (bounded->handle != nullptr && bounded->share.Held() == 0) {
    curl_off_t declared = -1;
    if (curl_easy_getinfo(bounded->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK &&
        declared > 0 && static_cast<std::uint64_t>(declared) > bounded->limit - text.size()) {
      return 0;
    }
  }
  if (text.size() + bytes > text.capacity()) {
    const std::size_t capacity = std::min(bounded->limit, std::max(text.size() + bytes, 2 * text.capacity()));
    if (!bounded->share.GrowTo(capacity)) return 0;
    try {
      // A fresh string reserves exactly what it is asked for; growing one
      // in place may double past the limit.
      std::string grown;
      grown.reserve(capacity);
      grown.append(text);
      text.swap(grown);
    } catch (...) {
      return 0;
    }
  }
  return AppendToString(data, size, count, bounded->text);
}
