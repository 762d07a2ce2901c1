// The Korvex column of the Links panel as programs outside the model plug-in
// see it (the UI plug-in, the headless host): the column's key, its
// identifier and the statuses of its cells. Every number is a picture
// resource of the model plug-in (plug-in ID kVarnelConnectorPrefix).
#pragma once

#include "PMTypes.h"

namespace korvex_column {

// The key the column's provider names it by (its name string, translated by
// the panel), and the key of the column in the Links-panel preferences.
inline constexpr const char* kColumnKey = "kLinkInfoKorvex";

// The column's own identifier.
inline constexpr int32 kColumnIdentifier = 2000;

// The statuses of a cell.
enum Status : int32 {
  kUnauthenticated = 2100,   // refused: not authenticated (or no mark explains it)
  kUnauthorized = 2102,      // refused: authenticated, not authorised
  kLowRes = 2104,            // low-resolution rendition; clicking switches to high
  kLowResSecondary = 2106,   // the same while the links are being updated; no action
  kHighRes = 2108,           // high-resolution original; clicking switches to low
  kHighResSecondary = 2110,  // the same while the links are being updated; no action
  kNothing = 2112,           // not a Korvex link, or nothing to show
  kWorkflow = 2114,          // workflow file
};

}  // namespace korvex_column
