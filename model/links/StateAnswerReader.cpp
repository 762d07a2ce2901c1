#include "links/StateAnswerReader.h"

#include <charconv>

#include "links/ServerTime.h"
#include "util/JSONStringText.h"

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
// key is missing or nothing ends its value. For values that are not strings.
std::optional<std::string_view> ValueAfter(std::string_view text, std::string_view key, char terminator) {
  const std::string_view::size_type start = text.find(key);
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view::size_type valueStart = start + key.size();
  const std::string_view::size_type end = text.find(terminator, valueStart);
  // A value cut off by the end of the body is dropped rather than returned in part.
  if (end == std::string_view::npos) return std::nullopt;
  return text.substr(valueStart, end - valueStart);
}

// The string value after the first `key` (ending in its opening quote),
// decoded; none when missing, invalid JSON string text, or not plain text
// (a quote or control character would cut or break the stamp it goes into).
std::optional<std::string> StringAfter(std::string_view text, std::string_view key) {
  return JSONStringText::PlainValueAfter(text, key);
}

bool IsBlank(char character) {
  return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

// The first character at or after `index` that is not a blank; 0 at the end.
char NextNonBlank(std::string_view text, std::size_t index) {
  while (index < text.size() && IsBlank(text[index])) ++index;
  return index < text.size() ? text[index] : '\0';
}

// The last character before `index` that is not a blank; 0 at the start.
char PreviousNonBlank(std::string_view text, std::size_t index) {
  while (index > 0 && IsBlank(text[index - 1])) --index;
  return index > 0 ? text[index - 1] : '\0';
}

bool StringEquals(std::string_view raw, std::string_view key) {
  if (raw == key) return true;
  if (raw.find('\\') == std::string_view::npos) return false;
  const std::optional<std::string> decoded = JSONStringText::Decode(raw);
  return decoded && *decoded == key;
}

// Where the media's entry names `key`: the opening quote and the end of the
// last member value that is exactly `key` as a whole, preferring a member
// named "id" over any other. A key that is only part of a value (a file name
// or URL holding it, a longer id starting or ending with it) is no match.
struct KeyValue {
  std::size_t start = 0;
  std::size_t end = 0;
};

std::optional<KeyValue> FindKeyValue(std::string_view body, std::string_view key) {
  std::optional<KeyValue> idMatch;
  std::optional<KeyValue> otherMatch;
  std::string_view memberName;
  std::size_t index = 0;
  while ((index = body.find('"', index)) != std::string_view::npos) {
    const std::size_t end = JSONStringText::StringEnd(body, index + 1);
    if (end == std::string_view::npos) break;
    const std::string_view raw = body.substr(index + 1, end - index - 1);
    if (NextNonBlank(body, end + 1) == ':') {
      memberName = raw;
    } else if (PreviousNonBlank(body, index) == ':' && StringEquals(raw, key)) {
      (memberName == "id" ? idMatch : otherMatch) = KeyValue{index, end + 1};
    }
    index = end + 1;
  }
  return idMatch ? idMatch : otherMatch;
}

// The entry of `key`: from the character before the "original_url" key that
// precedes the id value (when that key is not at the very start) up to the
// first "original_url" key after it.
std::optional<std::string_view> WorkflowEntry(std::string_view body, std::string_view key) {
  if (key.empty()) return std::nullopt;
  const std::optional<KeyValue> found = FindKeyValue(body, key);
  if (!found) return std::nullopt;
  std::string_view entry = body.substr(0, body.find(kOriginalURL, found->end));
  if (found->start >= kOriginalURL.size()) {
    const std::string_view::size_type start = entry.rfind(kOriginalURL, found->start - kOriginalURL.size());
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
  if (const std::optional<std::string> date = StringAfter(body, kDateModified)) {
    answer.modificationTime = ParseServerTime(AssetTimeText(*date));
  }
  answer.extension = StringAfter(body, kExtension).value_or(std::string());
  if (const std::optional<std::string_view> size = ValueAfter(body, kFileSize, ',')) {
    if (ReadDecimal(*size)) answer.sizeText = std::string(*size);
  }
  answer.thumbnailURL = StringAfter(body, kThumbnail);
  return answer;
}

WorkflowAnswer ReadWorkflowAnswer(std::string_view body, std::string_view key) {
  WorkflowAnswer answer;
  const std::optional<std::string_view> entry = WorkflowEntry(body, key);
  if (!entry) return answer;
  answer.entryFound = true;
  answer.highURL = StringAfter(*entry, kOriginalURL);
  if (const std::optional<std::string> name = StringAfter(*entry, kFileName)) answer.name = WideString(*name);
  if (const std::optional<std::string> date = StringAfter(*entry, kWorkflowDateModified)) {
    answer.modificationTime = ParseServerTime(WorkflowTimeText(*date));
  }
  if (const std::optional<std::string_view> version = ValueAfter(*entry, kVersion, ',')) {
    if (!version->empty() && version->find('"') == std::string_view::npos) answer.version = std::string(*version);
  }
  if (const std::optional<std::string_view> size = ValueAfter(*entry, kWorkflowFileSize, '.')) {
    answer.size = ReadDecimal(*size);
  }
  return answer;
}

}  // namespace StateAnswerReader
