#include "IDTime.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <utility>

namespace {

constexpr int64 kUnixEpochSeconds = static_cast<int64>(IDTime::kUnixEpochTicks / IDTime::kTicksPerSecond);

uint64 SystemClockTicks() {
  using Ticks = std::chrono::duration<int64, std::ratio<1, IDTime::kTicksPerSecond>>;
  const auto sinceUnixEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return IDTime::kUnixEpochTicks + static_cast<uint64>(sinceUnixEpoch.count());
}

struct ClockOverride {
  std::mutex mutex;
  std::function<uint64()> clock;
};

ClockOverride& Override() {
  static ClockOverride instance;
  return instance;
}

}  // namespace

IDTime IDTime::CurrentTime() {
  std::function<uint64()> clock;
  {
    ClockOverride& override = Override();
    std::lock_guard lock(override.mutex);
    clock = override.clock;
  }
  // Called outside the lock so that a test clock may itself read the time.
  return IDTime(clock ? clock() : SystemClockTicks());
}

void IDTime::SetClockForTesting(std::function<uint64()> clock) {
  ClockOverride& override = Override();
  std::lock_guard lock(override.mutex);
  override.clock = std::move(clock);
}

IDTime IDTime::FromUnixSeconds(int64 seconds) {
  constexpr uint64 kMaximumTicks = std::numeric_limits<uint64>::max();
  constexpr int64 kLastWholeSecond = static_cast<int64>(kMaximumTicks / kTicksPerSecond) - kUnixEpochSeconds;
  if (seconds < -kUnixEpochSeconds) return IDTime(0);
  if (seconds > kLastWholeSecond) return IDTime(kMaximumTicks);
  return IDTime(static_cast<uint64>(seconds + kUnixEpochSeconds) * kTicksPerSecond);
}

int64 IDTime::ToUnixSeconds() const {
  // Whole seconds since 1601 fit int64, and the epoch offset is whole seconds,
  // so this rounds down for times before 1970 as well.
  return static_cast<int64>(ticks_ / kTicksPerSecond) - kUnixEpochSeconds;
}
