/*
 * Tells system time plus an offset that Advance can only increase, so tests of expiry need not
 * wait.
 */
#include "korvex_sim/Clock.h"

#include <chrono>

namespace korvex_sim {

namespace {

std::int64_t SystemSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

} // namespace

std::int64_t Clock::NowSeconds() const {
    return SystemSeconds() + offsetSeconds_.load();
}

bool Clock::Advance(std::int64_t seconds) {
    if (seconds < 0) {
        return false;
    }
    std::int64_t offset = offsetSeconds_.load();
    do {
        // Compared by subtraction: "now + seconds" itself could overflow.
        if (seconds > kLatestSeconds - (SystemSeconds() + offset)) {
            return false;
        }
    } while (!offsetSeconds_.compare_exchange_weak(offset, offset + seconds));
    return true;
}

} // namespace korvex_sim
