#include "korvex_sim/Clock.h"

#include <chrono>

namespace korvex_sim {

std::int64_t Clock::NowSeconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offsetSeconds_.load();
}

void Clock::Advance(std::int64_t seconds) {
    offsetSeconds_.fetch_add(seconds);
}

} // namespace korvex_sim
