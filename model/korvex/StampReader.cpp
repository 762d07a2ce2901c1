#include "korvex/StampReader.h"

#include <string_view>

#include "ILinkResourceInfo.h"
#include "StringUtils.h"

namespace StampReader {
namespace {

constexpr std::size_t kNotFound = std::u16string_view::npos;

// A member value found in a stamp: the text and the position of its closing quote.
struct FoundValue {
  // Points into the stamp being searched, so it must not outlive that stamp.
  std::u16string_view text;
  std::size_t closingQuote = kNotFound;
};

// The text after `key` (searched from `from`) up to the next double quote;
// nothing when the key is missing or no quote follows it.
std::optional<FoundValue> FindValue(std::u16string_view stamp, std::u16string_view key, std::size_t from) {
  std::size_t keyStart = stamp.find(key, from);
  if (keyStart == kNotFound) return std::nullopt;
  // The key texts include the value's opening quote, so the value starts right after the key. For
  // "Version":"7" at position 0, the key is 11 characters long, the value starts at 11 and the
  // closing quote is at 12. An empty value counts as found, with empty text.
  std::size_t valueStart = keyStart + key.size();
  std::size_t closingQuote = stamp.find(u'"', valueStart);
  if (closingQuote == kNotFound) return std::nullopt;
  return FoundValue{stamp.substr(valueStart, closingQuote - valueStart), closingQuote};
}

std::string ToUTF8(std::u16string_view text) {
  std::string out;
  StringUtils::ConvertWideStringToUTF8(WideString(std::u16string(text)), out);
  return out;
}

}  // namespace

AssetMetadata ReadAssetMetadata(const WideString& stamp) {
  const std::u16string_view text = stamp.u16();
  AssetMetadata metadata;
  std::size_t position = 0;
  if (auto lowURL = FindValue(text, u"\"LowURL\":\"", 0)) {
    metadata.lowURL = ToUTF8(lowURL->text);
    position = lowURL->closingQuote;
  }
  if (auto extension = FindValue(text, u"\"HighExt\":\"", position)) metadata.extension = ToUTF8(extension->text);
  return metadata;
}

WorkflowMetadata ReadWorkflowMetadata(const WideString& stamp) {
  const std::u16string_view text = stamp.u16();
  WorkflowMetadata metadata;
  std::size_t position = 0;
  if (auto version = FindValue(text, u"\"Version\":\"", 0)) {
    metadata.version = ToUTF8(version->text);
    position = version->closingQuote;
  }
  if (auto name = FindValue(text, u"\"Name\":\"", position)) {
    metadata.name = WideString(std::u16string(name->text));
    position = name->closingQuote;
  } else {
    // Drops the position after the version as well, so without a name the URL is found even if it
    // stands before the version.
    position = 0;
  }
  if (auto highURL = FindValue(text, u"\"HighURL\":\"", position)) metadata.highURL = ToUTF8(highURL->text);
  return metadata;
}

bool HasMetadata(const WideString& stamp) { return stamp.u16().find(u"{\"Data\"") != kNotFound; }

int32 ResolutionOfStamp(const WideString& stamp) {
  if (stamp.empty()) return ILinkResourceInfo::kResolutionUndecided;
  return stamp.u16().find(u"korvex low") != kNotFound ? ILinkResourceInfo::kResolutionLow
                                                      : ILinkResourceInfo::kResolutionHigh;
}

}  // namespace StampReader
