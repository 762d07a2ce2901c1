// SIGINT and SIGTERM as a request to stop, for a command that runs until it
// is told to end (vchost watch). The handler only stores into a lock-free
// atomic flag, which is async-signal-safe; the command's loop polls it. It
// also raises the host's StopRequest, which content downloads poll while they
// run, so one in progress ends within about a second.
#pragma once

#include <csignal>

namespace vchost_app {

// While an object lives, SIGINT and SIGTERM set its flag instead of ending
// the process; the handlers it replaced come back when it goes. One at a
// time; main thread.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop (SIGINT or SIGTERM), or 0 while none has.
  static int Received();

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

// "SIGINT", "SIGTERM", or "signal" for any other.
const char* StopSignalName(int signal);

}  // namespace vchost_app
