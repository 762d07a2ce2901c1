// The logging switches and the log files, as menu actions.
#pragma once

#include "IActionStateList.h"
#include "PMTypes.h"

// Main thread only.
namespace LoggingActions {

enum class Switch { kHTTPLogging, kAuthRefreshLogging };

// kEnabledAction | kSelectedAction when the switch is on, kEnabledAction when
// off, kDisabled_Unselected without the session's switches (no model plug-in).
int16 SwitchState(Switch which);
// Turns the switch to the opposite of its current value through the model's
// logging command; nothing without the switches or the command.
void Toggle(Switch which);
// True when one of the five log files is in the log folder.
bool AnyLogFileExists();
// Deletes each log file that exists; one that cannot be deleted is left.
void DeleteLogFiles();

}  // namespace LoggingActions
