/*
 * Turns the date texts of server answers into IDTime values. AssetTimeText and WorkflowTimeText
 * first rewrite an ISO-style date into a form curl_getdate reads, and ParseServerTime then parses
 * it and checks its range. The rewriting steps edit by position and validate nothing, so malformed
 * text is left for the parser to refuse.
 */
#include "links/ServerTime.h"

#include <curl/curl.h>

#include <limits>

namespace {

// Removes the first "-" and the next "-" after it, then makes the first "T"
// after them a blank.
void JoinDateAndTime(std::string& text) {
  std::string::size_type position = text.find('-');
  if (position != std::string::npos) {
    text.erase(position, 1);
    const std::string::size_type second = text.find('-', position);
    if (second != std::string::npos) {
      text.erase(second, 1);
      // The erased dash's index now holds the character after it, so the search for "T" starts at
      // the day.
      position = second;
    }
  } else {
    position = 0;
  }
  const std::string::size_type t = text.find('T', position);
  if (t != std::string::npos) text[t] = ' ';
}

void EraseLast(std::string& text, char c) {
  const std::string::size_type position = text.rfind(c);
  if (position != std::string::npos) text.erase(position, 1);
}

// Seconds since 1970 that map to a tick count: from 1601 to the last tick.
constexpr int64 kEarliestSeconds = -static_cast<int64>(IDTime::kUnixEpochTicks / IDTime::kTicksPerSecond);
// The division rounds down, so the largest accepted second still fits in 64 bits once it is turned
// into ticks.
constexpr int64 kLatestSeconds = static_cast<int64>(
    (std::numeric_limits<uint64>::max() - IDTime::kUnixEpochTicks) / IDTime::kTicksPerSecond);

}  // namespace

std::optional<IDTime> ParseServerTime(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const time_t seconds = curl_getdate(text.c_str(), nullptr);
  // curl_getdate reports failure as -1, so the real time one second before 1970 is refused as
  // well.
  if (seconds == static_cast<time_t>(-1)) return std::nullopt;
  const auto value = static_cast<int64>(seconds);
  if (value < kEarliestSeconds || value > kLatestSeconds) return std::nullopt;
  return IDTime::FromUnixSeconds(value);
}

// "2024-03-05T10:20:30Z" becomes "20240305 10:20:30 GMT".
std::string AssetTimeText(std::string_view value) {
  std::string text(value);
  JoinDateAndTime(text);
  EraseLast(text, 'Z');
  text += " GMT";
  return text;
}

std::string WorkflowTimeText(std::string_view value) {
  std::string text(value);
  JoinDateAndTime(text);
  // In "+02:00" the last colon is the one inside the offset. "2024-03-05T10:20:30+02:00" ends up
  // as "20240305 10:20:30 +0200".
  EraseLast(text, ':');
  std::string::size_type sign = text.rfind('+');
  // The two date dashes are already gone, so a dash found here is the sign of a negative offset.
  if (sign == std::string::npos) sign = text.rfind('-');
  if (sign != std::string::npos) text.insert(sign, 1, ' ');
  return text;
}
