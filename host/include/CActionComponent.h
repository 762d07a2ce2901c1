// Base of action components: does nothing until a derived class says otherwise.
#pragma once

#include "CPMUnknown.h"
#include "IActionComponent.h"

class CActionComponent : public CPMUnknown<IActionComponent> {
 public:
  explicit CActionComponent(IPMUnknown* boss) : CPMUnknown<IActionComponent>(boss) {}

  // Leaves every state as the host supplied it.
  void UpdateActionStates(IActiveContext*, IActionStateList*, IPMUnknown*) override {}
  void DoAction(IActiveContext*, ActionID, IPMUnknown*) override {}
};
