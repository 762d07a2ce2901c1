// The asset cache's menu actions: clearing and trimming after a confirmation.
#pragma once

#include "PMTypes.h"

// Main thread only. Without the asset cache on the session (the model
// plug-in is not loaded) every operation does nothing and answers false.
namespace CacheActions {

// True when the cache holds anything (the clear action's state).
bool CanClear();
// True when the cache is above its non-zero limit (the trim action's state).
bool CanTrim();
// Asks with "kClearCacheMsg" and the cache's sizes; "Yes" empties the cache, "No" leaves it.
void ConfirmAndClear();
// Asks with "kTrimCacheMsg"; "Yes" trims the cache to its limit, "No" leaves it.
void ConfirmAndTrim();

}  // namespace CacheActions
