// Feeds arbitrary bytes to the download-answer reader and, split at the
// first NUL, as two stamps to the stamp comparison. Besides the sanitizers'
// checks it traps when a contract breaks: a file URL is found only after its
// key and never holds a double quote; equivalence is reflexive and
// symmetric, and metadata appended after the marker never changes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "links/DownloadAnswer.h"
#include "links/StampEquivalence.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckAnswer(const std::string& answer) {
  const std::string url = FileURLOfDownloadAnswer(answer);
  if (url.empty()) return;
  Require(answer.find("\"s3_file\":\"" + url + "\"") != std::string::npos);
  Require(url.find('"') == std::string::npos);
}

void CheckStamps(const WideString& first, const WideString& second) {
  Require(StampsEquivalent(first, first));
  Require(StampsEquivalent(first, second) == StampsEquivalent(second, first));
  WideString withMetadata = first;
  withMetadata.Append(" {\"Data\":{\"LowURL\":\"x\"}}");
  Require(StampsEquivalent(first, withMetadata));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckAnswer(bytes);
  const std::size_t split = bytes.find('\0');
  const std::string first = bytes.substr(0, split);
  const std::string second = split == std::string::npos ? std::string() : bytes.substr(split + 1);
  CheckStamps(WideString(first), WideString(second));
  return 0;
}
