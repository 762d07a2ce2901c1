// The simulator asset most end-to-end tests place: ID.tif, with an original
// and a low-resolution rendition that name it, modified at a fixed time.
#pragma once

#include <string>

#include "korvex_sim/Simulator.h"

namespace vctest {

inline korvex_sim::Asset TifAsset(const std::string& id) {
  korvex_sim::Asset asset;
  asset.id = id;
  asset.name = id + ".tif";
  asset.extension = "tif";
  asset.original = "original of " + id;
  asset.lowResolution = "rendition of " + id;
  asset.dateModified = "2024-05-01T10:00:00Z";
  return asset;
}

}  // namespace vctest
