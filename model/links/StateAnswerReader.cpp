/*
 * Extracts single values from JSON answers by plain text search. ValueAfter cuts out the text
 * between a literal key and its terminator, and the two readers convert those pieces into times,
 * numbers and strings. A workflow answer lists several files, so its reader first narrows the body
 * to one entry and searches only there. The views point into the caller's body; what goes into an
 * answer is copied or converted. A value that is missing or malformed leaves its own field unset
 * and does not stop the others.
 */
#include "links/StateAnswerReader.h"

#include <charconv>

#include "links/ServerTime.h"

namespace StateAnswerReader {

namespace {

// The keys of string values include the opening quote, so the value starts right after the key and
// ends at the next quote.
constexpr std::string_view kDateModified = "\"dateModified\":\"";
constexpr std::string_view kExtension = "\"extension\":[\"";
constexpr std::string_view kFileSize = "\"fileSize\":";
constexpr std::string_view kThumbnail = "\"thul\":\"";

// These keys carry a blank after the colon, unlike the asset keys above, so the two sets do not
// match each other's answers.
constexpr std::string_view kOriginalURL = "\"original_url\": \"";
constexpr std::string_view kFileName = "\"filename\": \"";
constexpr std::string_view kWorkflowDateModified = "\"dateModified\": \"";
constexpr std::string_view kVersion = "\"version\": ";
constexpr std::string_view kWorkflowFileSize = "\"filesize\": ";

// The text after the first `key` up to the next `terminator`; none when the
// key is missing or nothing ends its value.
std::optional<std::string_view> ValueAfter(std::string_view text, std::string_view key, char terminator) {
  const std::string_view::size_type start = text.find(key);
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view::size_type valueStart = start + key.size();
  const std::string_view::size_type end = text.find(terminator, valueStart);
  // A value cut off by the end of the body is dropped rather than returned in part.
  if (end == std::string_view::npos) return std::nullopt;
  return text.substr(valueStart, end - valueStart);
}

std::optional<std::string> CopyOf(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  return std::string(*value);
}

// The entry of the last occurrence of `key`: from the character before the
// "original_url" key that precedes the occurrence (when that key is not at
// the very start) up to the first "original_url" key after the occurrence.
std::optional<std::string_view> WorkflowEntry(std::string_view body, std::string_view key) {
  // An empty key would match at the very end of the body and so select the last entry.
  if (key.empty()) return std::nullopt;
  const std::string_view::size_type occurrence = body.rfind(key);
  if (occurrence == std::string_view::npos) return std::nullopt;
  // Cuts the body before the following entry. If the key belongs to the last entry, find returns
  // npos and the rest of the body is kept.
  std::string_view entry = body.substr(0, body.find(kOriginalURL, occurrence + key.size()));
  if (occurrence >= kOriginalURL.size()) {
    // The start position makes the match end at or before the occurrence, and the size test above
    // keeps the subtraction from wrapping. For two entries holding id1 and id2, id2 selects the
    // second "original_url", not the first.
    const std::string_view::size_type start = entry.rfind(kOriginalURL, occurrence - kOriginalURL.size());
    // If no such key precedes the occurrence, the entry keeps everything from the start of the
    // body.
    if (start != std::string_view::npos && start > 0) entry.remove_prefix(start - 1);
  }
  return entry;
}

}  // namespace

std::optional<uint64_t> ReadDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "12a" parses as 12 but leaves the
  // pointer short of the end and is refused. A number beyond 64 bits sets the error code.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

AssetAnswer ReadAssetAnswer(std::string_view body) {
  AssetAnswer answer;
  if (const std::optional<std::string_view> date = ValueAfter(body, kDateModified, '"')) {
    answer.modificationTime = ParseServerTime(AssetTimeText(*date));
  }
  answer.extension = std::string(ValueAfter(body, kExtension, '"').value_or(std::string_view()));
  if (const std::optional<std::string_view> size = ValueAfter(body, kFileSize, ',')) {
    // The number is only a check here; the digits are kept exactly as the server wrote them.
    if (ReadDecimal(*size)) answer.sizeText = std::string(*size);
  }
  answer.thumbnailURL = CopyOf(ValueAfter(body, kThumbnail, '"'));
  return answer;
}

WorkflowAnswer ReadWorkflowAnswer(std::string_view body, std::string_view key) {
  WorkflowAnswer answer;
  const std::optional<std::string_view> entry = WorkflowEntry(body, key);
  if (!entry) return answer;
  answer.entryFound = true;
  answer.highURL = CopyOf(ValueAfter(*entry, kOriginalURL, '"'));
  if (const std::optional<std::string_view> name = ValueAfter(*entry, kFileName, '"')) {
    answer.name = WideString(std::string(*name));
  }
  if (const std::optional<std::string_view> date = ValueAfter(*entry, kWorkflowDateModified, '"')) {
    answer.modificationTime = ParseServerTime(WorkflowTimeText(*date));
  }
  if (const std::optional<std::string_view> version = ValueAfter(*entry, kVersion, ',')) {
    // An unquoted 3 is taken as "3", while a quoted one still contains its quotes at this point
    // and is skipped.
    if (!version->empty() && version->find('"') == std::string_view::npos) answer.version = std::string(*version);
  }
  // The full stop drops the fraction, so "1024.0" gives 1024. For a number without one, the text
  // runs on to some later full stop and ReadDecimal refuses it.
  if (const std::optional<std::string_view> size = ValueAfter(*entry, kWorkflowFileSize, '.')) {
    answer.size = ReadDecimal(*size);
  }
  return answer;
}

}  // namespace StateAnswerReader
