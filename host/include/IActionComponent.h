// The object that performs a group of menu actions and tells the host which of
// them can be chosen.
#pragma once

#include "ActionIDs.h"
#include "IPMUnknown.h"

class IActionStateList;
class IActiveContext;

// Action components are made by the action manager on the boss an action's
// resource names, for one call. Main thread only; nothing throws out of them.
class VCHOST_API IActionComponent : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IACTIONCOMPONENT;

  // Sets the state of each action of `list` that this component decides; the
  // others keep the state the host supplied (enabled, not checked). `context`
  // may be null. `widget` is the menu or panel asking, null for a menu.
  virtual void UpdateActionStates(IActiveContext* context, IActionStateList* list, IPMUnknown* widget) = 0;
  // Performs `action`; an ID the component does not know does nothing.
  virtual void DoAction(IActiveContext* context, ActionID action, IPMUnknown* widget) = 0;
};
