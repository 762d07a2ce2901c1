// The actions whose states the host asks an action component to update, with
// the state of each.
#pragma once

#include "ActionIDs.h"

// Action states are bits: 0 disabled, kEnabledAction enabled, kSelectedAction
// checked (a checked action that can be chosen is kEnabledAction |
// kSelectedAction, 3).
enum ActionState : int16 {
  kDisabled_Unselected = 0,
  kEnabledAction = 1,
  kSelectedAction = 2,
};

// Owned by the host for the duration of one update; a component must not keep
// it. Main thread only.
class VCHOST_API IActionStateList {
 public:
  virtual ~IActionStateList() = default;
  virtual int32 Length() const = 0;
  // Out-of-range indexes give kInvalidActionID and state 0, and setting them does nothing.
  virtual ActionID GetNthAction(int32 index) const = 0;
  virtual int16 GetNthActionState(int32 index) const = 0;
  virtual void SetNthActionState(int32 index, int16 state) = 0;
};
