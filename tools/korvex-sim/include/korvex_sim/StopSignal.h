#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace korvex_sim {

// Lets request handlers that wait (delays, stalls) wake up at once when the
// simulator stops, so stopping never waits for an injected stall. Thread-safe.
class StopSignal {
public:
    void Reset();
    void Trigger();

    // Waits for the duration, or until triggered; negative waits until
    // triggered. True when the wait ended because of the trigger.
    bool WaitFor(std::chrono::milliseconds duration);

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool triggered_ = false;
};

} // namespace korvex_sim
