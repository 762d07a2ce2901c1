/*
 * Decides from tick counts whether a check comes too soon after the last one.
 */
#include "links/StateCheckThrottle.h"

#include "IDTime.h"

bool CheckedWithin(uint64 lastCheckTime, uint64 now, uint64 ticks) {
  // Tested first because the subtraction is unsigned: with last 100 and now 90 it would wrap to a
  // huge distance and let the check run.
  if (now < lastCheckTime) return true;
  return now - lastCheckTime < ticks;
}

bool SkipQueuedCheck(const StateCheckThrottleInput& input, uint32 intervalSeconds) {
  if (!input.hasResourceInfo || !input.hasProperties) return false;
  return CheckedWithin(input.lastCheckTime, input.now, static_cast<uint64>(intervalSeconds) * IDTime::kTicksPerSecond);
}

bool SkipSynchronousCheck(const StateCheckThrottleInput& input, bool onMainThread) {
  if (onMainThread || !input.hasResourceInfo || !input.hasProperties) return false;
  return CheckedWithin(input.lastCheckTime, input.now, kOffMainThreadCheckTicks);
}
