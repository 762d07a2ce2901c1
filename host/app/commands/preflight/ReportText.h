// How the links report writes sizes and times.
#pragma once

#include <string>

#include "PMTypes.h"

namespace vchost_app {

// "512 bytes", "1.5 KiB", "20.0 MiB", "3.2 GiB": binary units, one decimal.
std::string SizeText(uint64 bytes);
// "2024-05-04 08:00:00 UTC" from IDTime ticks; "unknown" for 0 (a time the
// host never learnt).
std::string TimeText(uint64 ticks);

}  // namespace vchost_app
