// The status of a Links-panel row in the Korvex column, computed from the
// row's link and resource: resolution, workflow file, refusal or nothing.
// The statuses and the column's identifier are published in KorvexColumnIDs.h.
#pragma once

#include "KorvexColumnIDs.h"
#include "PMTypes.h"
#include "UIDRef.h"

namespace korvex_column {

// The status of the row (link, resource); either may be absent (kInvalidUID).
// Missing objects give kNothing. Main thread.
int32 RowStatus(const UIDRef& link, const UIDRef& resource);

}  // namespace korvex_column
