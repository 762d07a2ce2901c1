#pragma once

#include <atomic>
#include <cstdint>

namespace korvex_sim {

// The simulator's notion of "now": the system's UTC time plus an offset that the
// control API can move forward, so tests make tokens and signed URLs expire
// without waiting. Thread-safe: any thread may read or advance it.
class Clock {
public:
    // Seconds since 1970-01-01 UTC, including the offset.
    std::int64_t NowSeconds() const;

    // Moves the clock by the given number of seconds (negative moves it back).
    void Advance(std::int64_t seconds);

private:
    std::atomic<std::int64_t> offsetSeconds_{0};
};

} // namespace korvex_sim
