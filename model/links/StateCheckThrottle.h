// The rate limits of link state checks: how soon after its last check a
// resource may be checked again.
#pragma once

#include "PMTypes.h"

// A synchronous check asked for off the main thread waits this long after
// the resource's last check: 30 seconds, in IDTime ticks. (The host asks
// off the main thread while it initialises a resource on a worker, which it
// may do again and again; on the main thread a synchronous check always runs.)
inline constexpr uint64 kOffMainThreadCheckTicks = 300'000'000;

// What a throttle looks at. Without the resource's information (no last
// check time) or without the connector properties (no interval) nothing is
// throttled.
struct StateCheckThrottleInput {
  bool hasResourceInfo = false;
  bool hasProperties = false;
  uint64 lastCheckTime = 0;  // IDTime ticks, GetLastCheckTime
  uint64 now = 0;            // IDTime ticks
};

// True when `now` lies less than `ticks` after `lastCheckTime`. A last
// check time ahead of `now` (the clock was set back) counts as within it:
// the stored time only grows, and the check is due once the clock passes it
// again by the interval.
bool CheckedWithin(uint64 lastCheckTime, uint64 now, uint64 ticks);

// The queued check's throttle: skipped while the resource was checked less
// than `intervalSeconds` (the link status interval) ago.
bool SkipQueuedCheck(const StateCheckThrottleInput& input, uint32 intervalSeconds);

// The synchronous check's throttle: skipped off the main thread while the
// resource was checked less than 30 seconds ago; never on the main thread.
bool SkipSynchronousCheck(const StateCheckThrottleInput& input, bool onMainThread);
