// Host time stamps: 100-nanosecond ticks since 1601-01-01 00:00 UTC.
#pragma once

#include <compare>
#include <functional>

#include "PMTypes.h"

// A value type; safe to copy between threads. CurrentTime and
// SetClockForTesting may be called from any thread.
class VCHOST_API IDTime {
 public:
  static constexpr uint64 kTicksPerSecond = 10'000'000;
  // Ticks from 1601-01-01 to the Unix epoch 1970-01-01.
  static constexpr uint64 kUnixEpochTicks = 116'444'736'000'000'000;

  constexpr IDTime() = default;
  constexpr explicit IDTime(uint64 ticks) : ticks_(ticks) {}

  // The current time from the process clock (the system clock unless a test
  // replaced it).
  static IDTime CurrentTime();
  // Replaces the clock behind CurrentTime; a null function restores the system
  // clock. The function may be called from any thread and must be thread-safe.
  static void SetClockForTesting(std::function<uint64()> clock);

  // Seconds since 1970-01-01 UTC. Times before 1601 become 0 ticks; times past
  // the last representable tick become the largest value.
  static IDTime FromUnixSeconds(int64 seconds);
  // Whole seconds since 1970-01-01 UTC, rounded down (negative before 1970).
  int64 ToUnixSeconds() const;

  constexpr uint64 GetTime() const { return ticks_; }
  constexpr void SetTime(uint64 ticks) { ticks_ = ticks; }

  friend constexpr bool operator==(IDTime left, IDTime right) = default;
  friend constexpr auto operator<=>(IDTime left, IDTime right) = default;

 private:
  uint64 ticks_ = 0;
};
