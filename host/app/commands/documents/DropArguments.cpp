#include "DropArguments.h"

#include <charconv>
#include <cmath>

namespace vchost_app {
namespace {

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
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  point = PMPoint(x, y);
  return true;
}

// "FRAME[:START[,END]]".
bool ParseSelection(const std::string& text, DropArguments& parsed) {
  const std::size_t colon = text.find(':');
  UID frame = kInvalidUID;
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

bool ParseDropArguments(const Arguments& args, DropArguments& parsed, std::string& why) {
  std::vector<std::string> positional;
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string& word = args[index];
    if (!word.starts_with("--")) {
      positional.push_back(word);
      continue;
    }
    if (index + 1 >= args.size()) {
      why = word + " needs a value";
      return false;
    }
    const std::string& value = args[++index];
    if (word == "--flavor") {
      if (value != "text" && value != "url") {
        why = "--flavor takes text or url, not " + value;
        return false;
      }
      parsed.asURL = value == "url";
    } else if (word == "--at") {
      PMPoint point;
      if (!ParsePoint(value, point)) {
        why = "--at takes X,Y in points, not " + value;
        return false;
      }
      parsed.at = point;
    } else if (word == "--spread") {
      if (!ParseNumber(value, parsed.spread) || parsed.spread < 1) {
        why = "--spread takes a spread number from 1, not " + value;
        return false;
      }
    } else if (word == "--select-text") {
      if (!ParseSelection(value, parsed)) {
        why = "--select-text takes FRAME[:START[,END]] (a text frame's UID, positions with START <= END), not " + value;
        return false;
      }
    } else {
      why = "unknown option " + word;
      return false;
    }
  }
  if (positional.size() != 2) {
    why = "drop takes the document file and one URI";
    return false;
  }
  parsed.document = positional[0];
  parsed.uri = positional[1];
  return true;
}

}  // namespace vchost_app
