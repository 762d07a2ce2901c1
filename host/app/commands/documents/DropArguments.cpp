/*
 * Turns the words and options of vchost drop into a DropArguments, stopping at the first bad one
 * with a message that quotes it. Options are checked before the two positional words. ParsePoint
 * and ParseSelection cut their text at the separators and give the pieces to ParseNumber. Values
 * accepted before a failure may already be stored, so the result counts only when true is
 * returned.
 */
#include "DropArguments.h"

#include <charconv>
#include <cmath>

namespace vchost_app {
namespace {

// The whole text must be the number. from_chars skips no white space and takes no plus sign, so "
// 5", "+5" and "5pt" all fail, and a value out of range is an error instead of wrapping.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
  if (text.empty()) return false;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && end == text.data() + text.size();
}

// "X,Y": two finite numbers.
bool ParsePoint(const std::string& text, PMPoint& point) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  double x = 0;
  double y = 0;
  if (!ParseNumber(text.substr(0, comma), x) || !ParseNumber(text.substr(comma + 1), y)) return false;
  // from_chars also reads "inf" and "nan" as doubles, which are no place on a spread.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  point = PMPoint(x, y);
  return true;
}

// "FRAME[:START[,END]]".
bool ParseSelection(const std::string& text, DropArguments& parsed) {
  const std::size_t colon = text.find(':');
  UID frame = kInvalidUID;
  // Without a colon, substr(0, npos) is the whole text: "240" gives the frame and leaves both
  // positions at -1. "240:5" gives 5 to 5, a caret, and "240:5,9" a range; "240:" and "240:9,5"
  // are refused.
  if (!ParseNumber(text.substr(0, colon), frame) || frame == kInvalidUID) return false;
  parsed.selectFrame = frame;
  if (colon == std::string::npos) return true;
  const std::string range = text.substr(colon + 1);
  const std::size_t comma = range.find(',');
  int32 start = 0;
  if (!ParseNumber(range.substr(0, comma), start) || start < 0) return false;
  int32 end = start;
  if (comma != std::string::npos && (!ParseNumber(range.substr(comma + 1), end) || end < start)) return false;
  parsed.selectStart = start;
  parsed.selectEnd = end;
  return true;
}

}  // namespace

bool ParseDropArguments(const CommandArguments& args, DropArguments& parsed, std::string& why) {
  if (const std::optional<std::string> flavor = args.Value("--flavor")) {
    if (*flavor != "text" && *flavor != "url") {
      why = "--flavor takes text or url, not " + *flavor;
      return false;
    }
    parsed.asURL = *flavor == "url";
  }
  if (const std::optional<std::string> at = args.Value("--at")) {
    PMPoint point;
    if (!ParsePoint(*at, point)) {
      why = "--at takes X,Y in points, not " + *at;
      return false;
    }
    parsed.at = point;
  }
  if (const std::optional<std::string> spread = args.Value("--spread")) {
    if (!ParseNumber(*spread, parsed.spread) || parsed.spread < 1) {
      why = "--spread takes a spread number from 1, not " + *spread;
      return false;
    }
  }
  if (const std::optional<std::string> selection = args.Value("--select-text")) {
    if (!ParseSelection(*selection, parsed)) {
      why = "--select-text takes FRAME[:START[,END]] (a text frame's UID, positions with START <= END), not " +
            *selection;
      return false;
    }
  }
  if (args.words.size() != 2) {
    why = "drop takes the document file and one URI";
    return false;
  }
  parsed.document = args.words[0];
  parsed.uri = args.words[1];
  return true;
}

}  // namespace vchost_app
