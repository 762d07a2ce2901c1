#pragma once

#include <atomic>
#include <cstdint>

namespace korvex_sim {

// The simulator's notion of "now": the system's UTC time plus an offset that the
// control API can move forward, so tests make tokens and signed URLs expire
// without waiting. Thread-safe: any thread may read or advance it.
class Clock {
public:
    // 9999-12-31T23:59:59Z: the last moment the date texts of answers can
    // show. The clock never moves past it, and lifetimes stay below it, so
    // "now + lifetime" never overflows.
    static constexpr std::int64_t kLatestSeconds = 253402300799;

    // True for a lifetime the simulator accepts: 0 to kLatestSeconds.
    static constexpr bool IsLifetime(std::int64_t seconds) { return seconds >= 0 && seconds <= kLatestSeconds; }

    // Seconds since 1970-01-01 UTC, including the offset.
    std::int64_t NowSeconds() const;

    // Moves the clock forward by the given number of seconds. False, and the
    // clock unchanged, when seconds is negative or would take the clock past
    // kLatestSeconds.
    bool Advance(std::int64_t seconds);

private:
    std::atomic<std::int64_t> offsetSeconds_{0};
};

} // namespace korvex_sim
