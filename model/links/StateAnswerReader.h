// Readers of the answers to JSON state requests: the asset metadata of a
// Korvex asset and the media list of a workflow job. They search the answer
// text for the literal key texts (the service writes its keys in a fixed
// form) and never parse JSON as a whole; the first occurrence of a key
// counts. A string value is read as the JSON string it is (escapes decoded,
// JSONStringText); one that is not valid JSON string text, or that decodes
// to a double quote or a control character, counts as missing. Other values
// run to the terminator their key names; a key without that terminator after
// it counts as missing.
// Pure functions of their arguments: any thread, any bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "IDTime.h"
#include "WideString.h"

namespace StateAnswerReader {

// What an asset answer ("dateModified", "extension", "fileSize", "thul",
// written without blanks) yields.
struct AssetAnswer {
  std::optional<IDTime> modificationTime;  // "dateModified" as a UTC time curl_getdate accepts
  std::string extension;                   // first element of "extension":[...]; empty when missing
  std::optional<std::string> sizeText;     // "fileSize" up to the next comma, when it is a uint64 in decimal
  std::optional<std::string> thumbnailURL; // "thul"

  // A modification time or a size was found: the answer makes a stamp.
  bool Found() const { return modificationTime.has_value() || sizeText.has_value(); }
};

AssetAnswer ReadAssetAnswer(std::string_view body);

// What the entry of one media file in a workflow job's media list (keys
// written with a colon and a blank after them) yields.
struct WorkflowAnswer {
  bool entryFound = false;                 // the key occurs in the answer
  std::optional<std::string> highURL;      // "original_url"
  std::optional<WideString> name;          // "filename", decoded from UTF-8
  std::optional<IDTime> modificationTime;  // "dateModified" with its offset, when curl_getdate accepts it
  // "version" up to the next comma; taken only when it is not empty and
  // holds no double quote (it is written into the stamp, whose reader ends
  // a value at a quote).
  std::optional<std::string> version;
  std::optional<uint64_t> size;            // "filesize" up to the next full stop, when a uint64 in decimal
};

// The entry is found by `key` (the media's asset identifier) as a whole
// string value of a member: the last member "id" whose value is exactly the
// key, else the last member of any name whose value is exactly the key (an
// id that is a prefix, suffix or part of another id, file name or URL finds
// nothing there). It reaches back to the "original_url" that starts it and
// ends before the next "original_url". An empty key, or one that is no whole
// value, finds nothing.
WorkflowAnswer ReadWorkflowAnswer(std::string_view body, std::string_view key);

// `text` as an unsigned 64-bit decimal: digits only, at least one, no sign
// or blank, within range.
std::optional<uint64_t> ReadDecimal(std::string_view text);

}  // namespace StateAnswerReader
