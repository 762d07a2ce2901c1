// The session's user asked the long work in progress to stop (vchost: SIGINT
// or SIGTERM during an update or a watch). Transfers that can take long
// (content downloads) ask for it while they run and end when it is raised,
// so a server that keeps sending holds the stop no longer than a second.
#pragma once

#include "PMTypes.h"

// Process-wide and lock-free: raised from a signal handler (async-signal-
// safe), read on any thread.
class VCHOST_API StopRequest {
 public:
  // The stop is asked for; it stays raised until cleared.
  static void Raise();
  // Work started from now on runs to its end again (a new command).
  static void Clear();
  static bool IsRaised();
};
