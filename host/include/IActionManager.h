// The host's table of menu actions, declared in the plug-ins' resources, and
// the dispatch of each action to the component that performs it.
#pragma once

#include <string>

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IActionStateList;
class IActiveContext;

// On the session boss. Main thread only.
class VCHOST_API IActionManager : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IACTIONMANAGER;

  // Actions in the order the plug-ins declared them (plug-ins in load order).
  virtual int32 GetActionCount() const = 0;
  virtual ActionID GetNthAction(int32 index) const = 0;
  virtual bool16 IsValidAction(ActionID action) const = 0;
  // The action's name as resources give it ("clear-cache"); empty for an unknown action.
  virtual std::string GetActionName(ActionID action) const = 0;
  // The action's menu title, translated; empty for an unknown action.
  virtual PMString GetActionTitle(ActionID action) const = 0;
  // The menu path the action appears under ("Main:Korvex"); empty when it is in no menu.
  virtual std::string GetMenuPath(ActionID action) const = 0;
  // The action named `name`; kInvalidActionID when none is.
  virtual ActionID FindAction(const std::string& name) const = 0;

  // Gives every action of `list` the host's initial state (enabled, not
  // checked), then asks each component, once, for the states of its own
  // actions. `context` null means the session's active context.
  virtual void UpdateActionStates(IActiveContext* context, IActionStateList* list) = 0;
  // Makes the action's component and performs the action; kFailure for an
  // unknown action or a component that cannot be made. It does not look at
  // the action's state: a menu offers only enabled actions.
  virtual ErrorCode PerformAction(IActiveContext* context, ActionID action) = 0;
};
