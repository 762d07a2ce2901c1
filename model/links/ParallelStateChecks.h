// State checks of many resources at once: each one processed on a worker of
// the work manager, as the background checks are, and applied on the main
// thread before the call returns.
#pragma once

#include <vector>

#include "UIDRef.h"

// Checks the state of each of `resources` now (its observers told what the
// check changed), in parallel through the work manager (the state
// processors' factory), and waits for all of them, their results applied (as
// a synchronous check's are) before it returns. A queued check of one of them is superseded.
// `checked[i]` tells whether resource i was checked: false when it is not a
// resource of its document, the work manager refused the job, or processing
// failed. Main thread only: gathering and applying read and write host
// objects; only the processing runs on the workers.
void CheckStatesInParallel(const std::vector<UIDRef>& resources, std::vector<bool>& checked);
