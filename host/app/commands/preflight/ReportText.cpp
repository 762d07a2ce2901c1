/*
 * Writes sizes in binary units and times in UTC, so the text does not depend on the machine's time
 * zone.
 */
#include "ReportText.h"

#include <cstdio>
#include <ctime>

#include "IDTime.h"

namespace vchost_app {

std::string SizeText(uint64 bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  static constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  // 1023.95 and up would print as "1024.0" of the smaller unit.
  while (value >= 1023.95 && unit + 1 < std::size(kUnits)) {
    // 1048575 bytes is about 1023.999 KiB, so it is divided once more and prints as "1.0 MiB". The
    // loop stops at EiB, the last unit.
    value /= 1024.0;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

std::string TimeText(uint64 ticks) {
  if (ticks == 0) return "unknown";
  const std::time_t seconds = static_cast<std::time_t>(IDTime(ticks).ToUnixSeconds());
  std::tm parts{};
  // Fails when the year does not fit in the broken-down time.
  if (gmtime_r(&seconds, &parts) == nullptr) return "unknown";
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

}  // namespace vchost_app
