// Feeds arbitrary bytes to the JSON string decoder and the download-answer
// reader and, split at the first NUL, as two stamps to the stamp comparison.
// Besides the sanitizers' checks it traps when a contract breaks: a decoded
// value written again decodes to itself; a file URL is found only after its
// key and never holds a double quote or a control character; equivalence is
// reflexive and symmetric, and metadata appended after the marker never
// changes it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "links/DownloadAnswer.h"
#include "links/StampEquivalence.h"
#include "util/JSONStringText.h"

#include <nlohmann/json.hpp>

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The file URL is the decoded JSON string after its key: plain text (no
// quote, no control character), found after the key, and where the answer
// holds no escape, the very text that stands there. The decoder itself must
// give back what a JSON writer wrote: the dump of a decoded value decodes to
// the same value.
void CheckAnswer(const std::string& answer) {
  if (const std::optional<std::string> decoded = JSONStringText::Decode(answer)) {
    const std::string written = nlohmann::json(*decoded).dump();
    Require(JSONStringText::Decode(std::string_view(written).substr(1, written.size() - 2)) == decoded);
    Require(answer.find('\\') != std::string::npos || *decoded == answer);
  }
  const std::string url = FileURLOfDownloadAnswer(answer);
  if (url.empty()) return;
  Require(answer.find("\"s3_file\":\"") != std::string::npos);
  Require(JSONStringText::IsPlainText(url));
  if (answer.find('\\') == std::string::npos) {
    Require(answer.find("\"s3_file\":\"" + url + "\"") != std::string::npos);
  }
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
