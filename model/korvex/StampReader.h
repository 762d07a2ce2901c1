// Readers of the resource stamps this system writes. A stamp's metadata
// object, from the marker " {\"Data\":{" on, holds string members in a fixed
// order without blanks or escapes; the readers search for the literal key
// texts and take the characters up to the next double quote, so a value that
// itself contains a quote ends at it. They never parse JSON.
// Pure functions of their argument: callable from any thread.
#pragma once

#include <optional>
#include <string>

#include "PMTypes.h"
#include "WideString.h"

namespace StampReader {

// What an asset stamp's metadata names. A member is absent when its key is
// missing or no closing quote follows it.
struct AssetMetadata {
  std::optional<std::string> lowURL;     // "LowURL", UTF-8
  std::optional<std::string> extension;  // "HighExt", UTF-8, as written
};

// What a workflow stamp's metadata names.
struct WorkflowMetadata {
  std::optional<std::string> version;  // "Version", UTF-8
  std::optional<WideString> name;      // "Name"
  std::optional<std::string> highURL;  // "HighURL", UTF-8
};

// "LowURL" is searched from the start; "HighExt" from the closing quote of
// the low-resolution URL, or from the start when that was not found.
AssetMetadata ReadAssetMetadata(const WideString& stamp);

// "Version" is searched from the start, "Name" from the closing quote of the
// version (or the start), "HighURL" from the closing quote of the name, or
// from the start of the stamp when no name was found.
WorkflowMetadata ReadWorkflowMetadata(const WideString& stamp);

// True when the stamp carries a metadata object ("{\"Data\"").
bool HasMetadata(const WideString& stamp);

// The resolution an asset stamp records: 0 (undecided) for an empty stamp,
// 1 (low-resolution rendition) when it contains "korvex low", else 2.
int32 ResolutionOfStamp(const WideString& stamp);

}  // namespace StampReader
