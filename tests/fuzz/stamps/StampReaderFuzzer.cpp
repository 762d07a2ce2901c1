// Feeds arbitrary text to the stamp readers. The input is read twice: as
// UTF-8 bytes (what a stamp written by this system looks like) and as raw
// UTF-16 units (what a damaged document can hold, lone surrogates included).
// Besides the sanitizers' checks, it traps when a reader breaks its contract:
// a value never holds a double quote, a value is only found when its key
// occurs in the stamp, and the resolution word gives 0, 1 or 2.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ILinkResourceInfo.h"
#include "korvex/StampReader.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool Contains(const WideString& stamp, const char16_t* key) { return stamp.u16().find(key) != std::u16string::npos; }

void RequireValue(const std::optional<std::string>& value, const WideString& stamp, const char16_t* key) {
  if (!value) return;
  Require(Contains(stamp, key));
  Require(value->find('"') == std::string::npos);
}

void Check(const WideString& stamp) {
  StampReader::AssetMetadata asset = StampReader::ReadAssetMetadata(stamp);
  RequireValue(asset.lowURL, stamp, u"\"LowURL\":\"");
  RequireValue(asset.extension, stamp, u"\"HighExt\":\"");

  StampReader::WorkflowMetadata workflow = StampReader::ReadWorkflowMetadata(stamp);
  RequireValue(workflow.version, stamp, u"\"Version\":\"");
  RequireValue(workflow.highURL, stamp, u"\"HighURL\":\"");
  if (workflow.name) {
    Require(Contains(stamp, u"\"Name\":\""));
    Require(workflow.name->u16().find(u'"') == std::u16string::npos);
  }

  int32 resolution = StampReader::ResolutionOfStamp(stamp);
  Require(resolution >= ILinkResourceInfo::kResolutionUndecided && resolution <= ILinkResourceInfo::kResolutionHigh);
  Require((resolution == ILinkResourceInfo::kResolutionUndecided) == stamp.empty());
  StampReader::HasMetadata(stamp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(WideString(std::string(reinterpret_cast<const char*>(data), size)));

  std::u16string units(size / 2, u'\0');
  for (std::size_t index = 0; index < units.size(); ++index) {
    units[index] = static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8));
  }
  Check(WideString(std::move(units)));
  return 0;
}
