// The modification time a link state check takes from a stamp and gives the
// resource with it, for fixtures that stamp resources by hand.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace vctest {

// The ticks of "http web TICKS SIZE" and "http korvex high|low TICKS SIZE ...";
// 0 for every other stamp (workflow files, empty stamps).
inline std::uint64_t StampModificationTime(const std::string& stamp) {
  std::istringstream words(stamp);
  std::vector<std::string> pieces;
  for (std::string word; pieces.size() < 4 && words >> word;) pieces.push_back(word);
  std::string ticks;
  if (pieces.size() >= 3 && pieces[0] == "http" && pieces[1] == "web") ticks = pieces[2];
  if (pieces.size() >= 4 && pieces[0] == "http" && pieces[1] == "korvex" && (pieces[2] == "high" || pieces[2] == "low")) {
    ticks = pieces[3];
  }
  if (ticks.empty() || ticks.find_first_not_of("0123456789") != std::string::npos || ticks.size() > 19) return 0;
  return std::stoull(ticks);
}

}  // namespace vctest
