/*
 * Keeps one process-wide stop flag that a signal handler can raise and other code can poll;
 * release stores pair with the acquire load.
 */
#include "StopRequest.h"

#include <atomic>

namespace {

std::atomic<bool> gStopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler raises the stop request");

}  // namespace

void StopRequest::Raise() { gStopRequested.store(true, std::memory_order_release); }

void StopRequest::Clear() { gStopRequested.store(false, std::memory_order_release); }

bool StopRequest::IsRaised() { return gStopRequested.load(std::memory_order_acquire); }
