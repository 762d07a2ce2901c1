// The rules of the link state updater that need no session: when a
// resource is checked again, and which one change of a check the document
// receives.
#include <gtest/gtest.h>

#include <initializer_list>

#include "IDTime.h"
#include "links/StateCheckThrottle.h"
#include "links/StateUpdateAction.h"

namespace {

// The check times are tick counts and the intervals are seconds, so the cases scale by this before
// adding.
constexpr uint64 kSecond = IDTime::kTicksPerSecond;
constexpr uint64 kLast = 133'000'000'000'000'000ULL;  // a last check time in 2022

// A check is skipped while now lies before the last check plus the interval. With 60 s that is
// 600,000,000 ticks: one tick less still skips, the exact end does not. A last check of 0 lies so
// far back that any of these intervals has passed. With a clock set back by one second the check
// is still skipped, which an unsigned now minus last would get wrong by wrapping to a huge number.
TEST(StateCheckThrottleTest, AQueuedCheckWaitsForTheLinkStatusInterval) {
  struct Case {
    const char* name;
    bool hasInfo;
    bool hasProperties;
    uint64 lastCheck;
    uint64 now;
    uint32 interval;
    bool skipped;
  };
  for (const Case& c : {
           Case{"just checked", true, true, kLast, kLast, 60, true},
           Case{"a tick before the interval ends", true, true, kLast, kLast + 60 * kSecond - 1, 60, true},
           Case{"the interval has passed", true, true, kLast, kLast + 60 * kSecond, 60, false},
           Case{"the interval is in seconds", true, true, kLast, kLast + 4 * kSecond, 3, false},
           Case{"never checked", true, true, 0, kLast, 300, false},
           Case{"the clock was set back", true, true, kLast, kLast - kSecond, 3, true},
           Case{"no resource information", false, true, kLast, kLast, 60, false},
           Case{"no properties", true, false, kLast, kLast, 60, false},
       }) {
    // The fields are filled by position, and the two flags and the two times have the same types,
    // so swapping a pair would compile and quietly test something else.
    StateCheckThrottleInput input{c.hasInfo, c.hasProperties, c.lastCheck, c.now};
    EXPECT_EQ(SkipQueuedCheck(input, c.interval), c.skipped) << c.name;
  }
}

// This wait is fixed and takes no interval. It holds off the main thread alone: there 29 s skips
// and 30 s runs, while on the main thread even a check at the same tick goes ahead. Missing
// information or properties leave nothing to measure from, so the check runs.
TEST(StateCheckThrottleTest, ASynchronousCheckOffTheMainThreadWaitsThirtySeconds) {
  struct Case {
    const char* name;
    bool onMainThread;
    bool hasInfo;
    bool hasProperties;
    uint64 now;
    bool skipped;
  };
  for (const Case& c : {
           Case{"on the main thread, just checked", true, true, true, kLast, false},
           Case{"off it, just checked", false, true, true, kLast, true},
           Case{"off it, 29 seconds later", false, true, true, kLast + 29 * kSecond, true},
           Case{"off it, 30 seconds later", false, true, true, kLast + 30 * kSecond, false},
           Case{"off it, no resource information", false, false, true, kLast, false},
           Case{"off it, no properties", false, true, false, kLast, false},
       }) {
    StateCheckThrottleInput input{c.hasInfo, c.hasProperties, kLast, c.now};
    EXPECT_EQ(SkipSynchronousCheck(input, c.onMainThread), c.skipped) << c.name;
  }
}

// The order is URI, state, stamp, time, size. Each case leaves out the leading changes of the one
// before, so the next in line has to win. Marks and URLs have no action of their own and give
// kNoAction even when they are the sole change.
TEST(StateUpdateActionTest, TheFirstChangeInOrderOfPrecedenceIsTheOneWritten) {
  using Data = ILinkResourceStateUpdateCmdData;
  struct Case {
    const char* name;
    bool uri, state, stamp, time, size, marksAndURLs;
    Data::Action action;
  };
  for (const Case& c : {
           Case{"nothing changed", false, false, false, false, false, false, Data::kNoAction},
           Case{"only marks and URLs", false, false, false, false, false, true, Data::kNoAction},
           Case{"moved, with everything else", true, true, true, true, true, true, Data::kURIAction},
           Case{"state and stamp", false, true, true, true, true, false, Data::kStateAction},
           Case{"stamp, time and size", false, false, true, true, true, false, Data::kStampAction},
           Case{"time and size", false, false, false, true, true, false, Data::kModificationTimeAction},
           Case{"size alone", false, false, false, false, true, false, Data::kSizeAction},
       }) {
    // A new packet for each case, so that no change raised by an earlier case can take precedence
    // in a later one.
    HTTPLinkResourceStatePacket packet;
    URI moved;
    moved.SetURI("http://moved.test/a.png");
    // The setters raise the change flags that the choice depends on. The values themselves are
    // arbitrary.
    if (c.uri) packet.SetResourceURI(moved);
    if (c.state) packet.SetState(1);
    if (c.stamp) packet.SetStamp(WideString("http web 1 2"));
    if (c.time) packet.SetModificationTime(IDTime(3));
    if (c.size) packet.SetSize(4);
    if (c.marksAndURLs) {
      packet.SetUnauthenticated(true);
      packet.SetLowURL("http://low.test/a.jpg");
      packet.SetAccessToken("renewed");
    }
    EXPECT_EQ(StateUpdateActionFor(packet), c.action) << c.name;
  }
}

}  // namespace
