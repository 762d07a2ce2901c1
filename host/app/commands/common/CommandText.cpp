/*
 * Turns host values into the text that commands print. The functions keep no state and can be
 * called in any order. The name lookups return string literals, which the caller must not free,
 * and map values they do not list to a fallback word. Times are formatted in UTC, and tables are
 * measured in full before any line is built.
 */
#include "CommandText.h"

#include <algorithm>
#include <cstdio>

#include "IHTTPLinkPrefs.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "StringUtils.h"
#include "WideString.h"

namespace vchost_app {

std::string UTF8(const WideString& text) {
  std::string out;
  StringUtils::ConvertWideStringToUTF8(text, out);
  return out;
}

const char* ResourceStateName(int32 state) {
  switch (state) {
    case ILinkResource::kAvailable:
      return "available";
    case ILinkResource::kMissing:
      return "missing";
    case ILinkResource::kOutOfDate:
      return "out of date";
    case ILinkResource::kServerError:
      return "server error";
    case ILinkResource::kInaccessible:
      return "inaccessible";
    default:
      return "unknown";
  }
}

const char* LinkStatusName(int32 status) {
  switch (status) {
    case ILinkUtils::kLinkNormal:
      return "normal";
    case ILinkUtils::kLinkMissing:
      return "missing";
    case ILinkUtils::kLinkOutOfDate:
      return "out of date";
    case ILinkUtils::kLinkServerError:
      return "server error";
    case ILinkUtils::kLinkInaccessible:
      return "inaccessible";
    case ILinkUtils::kLinkNoHandler:
      return "no handler";
    default:
      return "unknown";
  }
}

// The workflow test comes first, so a resource for which both tests are true prints as "workflow";
// "web" is what remains when neither holds.
const char* LinkKindText(const ILinkResourceInfo& info) {
  if (info.IsWorkflowFile()) return "workflow";
  if (info.IsKorvexAsset()) return "asset";
  return "web";
}

const char* ResolutionName(int32 resolution) {
  switch (resolution) {
    case ILinkResourceInfo::kResolutionLow:
      return "low";
    case ILinkResourceInfo::kResolutionHigh:
      return "high";
    default:
      return "undecided";
  }
}

// Unlike ResolutionName there is no third word: every value other than kHighResolution reads as
// "low".
const char* PreferredResolutionName(int32 preference) {
  return preference == IHTTPLinkPrefs::kHighResolution ? "high" : "low";
}

// The match is exact and case-sensitive, so "High" or an empty word gives nullopt.
std::optional<int32> PreferredResolutionOf(const std::string& name) {
  if (name == "low") return IHTTPLinkPrefs::kLowResolution;
  if (name == "high") return IHTTPLinkPrefs::kHighResolution;
  return std::nullopt;
}

std::string IsoTime(std::time_t seconds) {
  std::tm parts{};
  if (gmtime_r(&seconds, &parts) == nullptr) return std::string();
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::string IsoTimeMilliseconds(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
  std::tm parts{};
  if (gmtime_r(&seconds, &parts) == nullptr) return std::string();
  char text[40];
  // The returned length is where the terminating null stands, so the fraction is written over it.
  // The three-digit padding keeps leading zeros: 7 ms gives ".007Z".
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(milliseconds));
  return text;
}

namespace {

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continuation bytes
// have: "é" is two bytes and counts as one. A combining mark still counts as a character of its
// own.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::vector<std::string> AlignedRows(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const std::vector<std::string>& row : rows) {
    // Rows may differ in length; the widths grow to fit the longest row.
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t column = 0; column < row.size(); ++column)
      widths[column] = std::max(widths[column], CharacterCount(row[column]));
  }
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      line += row[column];
      // The width is the column's maximum, so the unsigned subtraction cannot wrap. In a column 5
      // wide, "ab" gets 5 - 2 + 2 = 5 blanks. A row's own last cell gets none, so padding leaves
      // no trailing blanks.
      if (column + 1 < row.size()) line.append(widths[column] - CharacterCount(row[column]) + 2, ' ');
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vchost_app
