// The stamps a link state check writes: the text the host keeps with a link
// resource and compares to tell whether the link changed. Values go in as
// they are; the metadata object from " {\"Data\":{" on is read back by
// searching its key texts (StampReader), never parsed as JSON.
// Pure functions: any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "IDTime.h"
#include "PMTypes.h"
#include "WideString.h"

namespace StateStamps {

// "http korvex " "high"|"low" " " TICKS " " SIZE
// " {\"Data\":{\"LowURL\":\"" LOWURL "\",\"HighExt\":\"" EXTENSION "\"}}"
WideString AssetStamp(bool highResolution, IDTime modificationTime, std::string_view sizeText,
                      std::string_view lowURL, std::string_view extension);

// The SIZE of an asset stamp (either resolution) when it is decimal digits;
// none for any other text.
std::optional<std::string> AssetStampSizeText(const WideString& stamp);

// "http korvex wf " VERSION " {\"Data\":{\"Version\":\"" VERSION
// "\",\"Name\":\"" NAME "\",\"HighURL\":\"" HIGHURL "\"}}"
WideString WorkflowStamp(std::string_view version, const WideString& name, std::string_view highURL);

// "http web " TICKS " " SIZE
WideString WebStamp(IDTime modificationTime, uint64 size);

}  // namespace StateStamps
