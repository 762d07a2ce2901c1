// Flavors: the kinds of data a drag or the clipboard carries. External
// flavors are what other applications offer (text, URLs, files); internal
// flavors name the scraps of the host's and the plug-ins' data exchange
// handlers.
#pragma once

#include "PMTypes.h"

using PMFlavor = uint32;

// The code of a four-character flavor name, first character in the high byte.
constexpr PMFlavor FourCharFlavor(const char (&name)[5]) {
  return (static_cast<uint32>(static_cast<uchar>(name[0])) << 24) | (static_cast<uint32>(static_cast<uchar>(name[1])) << 16) |
         (static_cast<uint32>(static_cast<uchar>(name[2])) << 8) | static_cast<uint32>(static_cast<uchar>(name[3]));
}

inline constexpr PMFlavor kNoFlavor = 0;
// Plain text, as UTF-8 bytes.
inline constexpr PMFlavor kTEXTExternalFlavor = FourCharFlavor("TEXT");
// A URL, as UTF-8 bytes (what browsers offer when a link or an image is dragged).
inline constexpr PMFlavor kURLExternalFlavor = FourCharFlavor("url ");
// Files of the system, as UTF-8 paths, one per line.
inline constexpr PMFlavor kPMSysFileFlavor = FourCharFlavor("hfs ");
