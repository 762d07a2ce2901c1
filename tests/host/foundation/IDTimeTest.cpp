// IDTime: the 1601 epoch, Unix-second conversions and the test clock.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "IDTime.h"

namespace {

// Checks IDTime's tick count against Unix seconds in both directions, then its limits, rounding,
// comparison and replaceable clock. Ten million ticks make a second and the count starts in 1601,
// so Unix zero is 11644473600 seconds, or 116444736000000000 ticks. The clock is shared static
// state, which is why its test has a fixture that puts it back.
struct ConversionCase {
  int64 unixSeconds;
  uint64 ticks;
};

TEST(IDTimeConversion, UnixSecondsToTicksAndBack) {
  const std::vector<ConversionCase> cases = {
      {0, 116444736000000000ULL},          {1, 116444736010000000ULL},
      {-1, 116444735990000000ULL},         {-11644473600, 0},  // 1601-01-01
      {1797502294, 134419758940000000ULL},                     // 2026-12-17 10:11:34 UTC
  };
  for (const ConversionCase& testCase : cases) {
    // For 1797502294, adding 11644473600 gives 13441975894 seconds, and ten million times that is
    // 134419758940000000 ticks.
    const IDTime time = IDTime::FromUnixSeconds(testCase.unixSeconds);
    EXPECT_EQ(time.GetTime(), testCase.ticks) << testCase.unixSeconds;
    EXPECT_EQ(time.ToUnixSeconds(), testCase.unixSeconds) << testCase.unixSeconds;
  }
}

TEST(IDTimeConversion, OutOfRangeIsClamped) {
  // One second before 1601 would need a negative count, which an unsigned value cannot hold, so
  // the result stops at 0 instead of wrapping.
  EXPECT_EQ(IDTime::FromUnixSeconds(-11644473601).GetTime(), 0u);
  EXPECT_EQ(IDTime::FromUnixSeconds(std::numeric_limits<int64>::min()).GetTime(), 0u);
  EXPECT_EQ(IDTime::FromUnixSeconds(std::numeric_limits<int64>::max()).GetTime(), std::numeric_limits<uint64>::max());
  // The largest count is 1844674407370.9551615 seconds; the fraction is dropped before the offset
  // is taken away.
  EXPECT_EQ(IDTime(std::numeric_limits<uint64>::max()).ToUnixSeconds(), 1844674407370LL - 11644473600LL);
}

TEST(IDTimeConversion, PartialSecondsRoundDown) {
  EXPECT_EQ(IDTime(116444736000000000ULL + 9999999).ToUnixSeconds(), 0);
  // One tick before 1970 must give -1, because rounding goes towards the earlier second; signed
  // division that truncates would give 0.
  EXPECT_EQ(IDTime(116444736000000000ULL - 1).ToUnixSeconds(), -1);
}

TEST(IDTimeValue, SetGetAndCompare) {
  IDTime time;
  EXPECT_EQ(time.GetTime(), 0u);
  time.SetTime(42);
  EXPECT_EQ(time, IDTime(42));
  EXPECT_LT(IDTime(41), time);
  EXPECT_NE(IDTime(43), time);
}

class IDTimeClockTest : public testing::Test {
 protected:
  // Runs after a failed expectation too, so a fixed clock cannot leak into later tests.
  void TearDown() override { IDTime::SetClockForTesting(nullptr); }
};

TEST_F(IDTimeClockTest, TestClockReplacesAndRestores) {
  IDTime::SetClockForTesting([] { return uint64{1234}; });
  EXPECT_EQ(IDTime::CurrentTime().GetTime(), 1234u);
  IDTime::SetClockForTesting(nullptr);
  // The system clock reads some time after 2020-01-01.
  EXPECT_GT(IDTime::CurrentTime(), IDTime::FromUnixSeconds(1577836800));
}

}  // namespace
