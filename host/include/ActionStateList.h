// The host's list of actions and states, for callers of the action manager.
#pragma once

#include <utility>
#include <vector>

#include "IActionStateList.h"

// A plain value list: each entry starts with state 0 until the action manager
// updates it. Main thread only.
class VCHOST_API ActionStateList final : public IActionStateList {
 public:
  ActionStateList() = default;
  explicit ActionStateList(const std::vector<ActionID>& actions);

  void Add(ActionID action, int16 state = kDisabled_Unselected) { entries_.emplace_back(action, state); }
  int32 Length() const override { return static_cast<int32>(entries_.size()); }
  ActionID GetNthAction(int32 index) const override;
  int16 GetNthActionState(int32 index) const override;
  void SetNthActionState(int32 index, int16 state) override;

 private:
  bool InRange(int32 index) const { return index >= 0 && index < Length(); }

  std::vector<std::pair<ActionID, int16>> entries_;
};
