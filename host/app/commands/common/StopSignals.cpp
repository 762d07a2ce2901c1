#include "StopSignals.h"

#include <atomic>

#include "StopRequest.h"

namespace vchost_app {
namespace {

std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free atomic");

extern "C" void NoteStopSignal(int signal) {
  // The first signal names the reason; a second one changes nothing.
  int none = 0;
  gReceived.compare_exchange_strong(none, signal);
  // A content download running on the main thread ends on it.
  StopRequest::Raise();
}

}  // namespace

StopSignals::StopSignals() {
  gReceived.store(0);
  StopRequest::Clear();
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume: libcurl on the worker threads and the
  // document's save never see EINTR because of a stop request.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previousInterrupt_);
  sigaction(SIGTERM, &action, &previousTerminate_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
  StopRequest::Clear();
}

int StopSignals::Received() { return gReceived.load(); }

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "signal";
  }
}

}  // namespace vchost_app
