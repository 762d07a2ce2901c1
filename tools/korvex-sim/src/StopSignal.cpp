/*
 * Lets threads sleep for a set time yet be woken together by one Trigger, whose flag stays set
 * until Reset.
 */
#include "korvex_sim/StopSignal.h"

namespace korvex_sim {

void StopSignal::Reset() {
    std::lock_guard lock(mutex_);
    triggered_ = false;
}

void StopSignal::Trigger() {
    {
        std::lock_guard lock(mutex_);
        triggered_ = true;
    }
    condition_.notify_all();
}

bool StopSignal::WaitFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // Negative means no limit: -1 ms waits until Trigger and then answers true.
    if (duration.count() < 0) {
        condition_.wait(lock, [this] { return triggered_; });
        return true;
    }
    return condition_.wait_for(lock, duration, [this] { return triggered_; });
}

} // namespace korvex_sim
