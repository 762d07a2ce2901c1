// What became of the commands the main loop ran for plug-ins that scheduled
// them, for the headless host program and for tests. This is the host's own
// runtime API, not part of what plug-ins call.
#pragma once

#include <string>
#include <vector>

#include "PMTypes.h"

namespace vchost {

// A scheduled command that failed: nobody processed it to see its error, so
// the main loop keeps what it left.
struct ScheduledCommandFailure {
  std::string name;     // the command's undo name, translated; may be empty
  ErrorCode code = kSuccess;
  std::string message;  // the global error string it left; may be empty
};

// Main thread only.
class VCHOST_API ScheduledCommands {
 public:
  // The failures since the last call (oldest first; at most the latest 100),
  // and forgets them.
  static std::vector<ScheduledCommandFailure> TakeFailures();
};

}  // namespace vchost
