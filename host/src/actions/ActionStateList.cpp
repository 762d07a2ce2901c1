#include "ActionStateList.h"

ActionStateList::ActionStateList(const std::vector<ActionID>& actions) {
  for (ActionID action : actions) Add(action);
}

ActionID ActionStateList::GetNthAction(int32 index) const {
  return InRange(index) ? entries_[static_cast<std::size_t>(index)].first : kInvalidActionID;
}

int16 ActionStateList::GetNthActionState(int32 index) const {
  return InRange(index) ? entries_[static_cast<std::size_t>(index)].second : int16{kDisabled_Unselected};
}

void ActionStateList::SetNthActionState(int32 index, int16 state) {
  if (InRange(index)) entries_[static_cast<std::size_t>(index)].second = state;
}
