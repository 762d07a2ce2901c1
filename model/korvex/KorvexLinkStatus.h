// The status of a Links-panel row in the Korvex column, computed from the
// row's link and resource: resolution, workflow file, refusal or nothing.
#pragma once

#include "PMTypes.h"
#include "UIDRef.h"

namespace korvex_column {

// The statuses are picture resources of the model plug-in.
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

// The column's own identifier, also a picture resource.
inline constexpr int32 kColumnIdentifier = 2000;

// The status of the row (link, resource); either may be absent (kInvalidUID).
// Missing objects give kNothing. Main thread.
int32 RowStatus(const UIDRef& link, const UIDRef& resource);

}  // namespace korvex_column
