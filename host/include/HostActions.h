// Menu actions from outside the plug-ins: what the headless host and tests
// use to point at links and choose menu items. This is the host's own runtime
// API, not part of what plug-ins call.
#pragma once

#include <string>
#include <vector>

#include "ActionIDs.h"

class IDataBase;

namespace vchost {

struct ActionReport {
  uint32 id = 0;
  std::string name;
  std::string title;  // translated
  std::string menu;   // empty when in no menu
  int16 state = 0;    // ActionState bits
};

// Main thread, while a session runs; without one every call does nothing
// (or answers empty).
class VCHOST_API Actions {
 public:
  // Makes `document` (open in the session; null: none) the front document,
  // with `selectedLinks` (link UIDs of it) selected in the Links panel and
  // `contextLink` the row the context menu was opened on (kInvalidUID: none).
  static void SetContext(IDataBase* document, const std::vector<UID>& selectedLinks, UID contextLink = kInvalidUID);
  // Every action, in declaration order, with its state in the active context.
  static std::vector<ActionReport> States();
  // The action with this name, or whose number (decimal or 0x hexadecimal)
  // is this text; kInvalidActionID when there is none.
  static ActionID Find(const std::string& nameOrNumber);
  // The state of one action in the active context (0 for an unknown one).
  static int16 StateOf(ActionID action);
  // Performs the action in the active context, whatever its state.
  static ErrorCode Perform(ActionID action);
};

// "enabled", "disabled" or "checked" (enabled and checked), or
// "disabled, checked".
VCHOST_API std::string ActionStateText(int16 state);

}  // namespace vchost
