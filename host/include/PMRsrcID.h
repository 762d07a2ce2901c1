// A resource of a plug-in named by number: a picture, a column.
#pragma once

#include "PMTypes.h"

struct PMRsrcID {
  int32 id = 0;
  uint32 pluginID = 0;  // the plug-in's prefix

  friend bool operator==(const PMRsrcID& left, const PMRsrcID& right) = default;
};
