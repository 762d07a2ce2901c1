#include "HostActions.h"

#include <charconv>

#include "ActionStateList.h"
#include "IActionManager.h"
#include "InterfacePtr.h"
#include "actions/ActiveContextImpl.h"
#include "session/Session.h"

namespace vchost {
namespace {

InterfacePtr<IActionManager> Manager() {
  host::Session* session = host::Session::Current();
  if (session == nullptr) return {};
  return InterfacePtr<IActionManager>(session->SessionBoss(), UseDefaultIID());
}

// A decimal or "0x" hexadecimal number that fits 32 bits; 0 otherwise.
uint32 NumberOf(const std::string& text) {
  const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hexadecimal ? 2 : 0);
  const char* last = text.data() + text.size();
  uint32 value = 0;
  auto [end, error] = std::from_chars(first, last, value, hexadecimal ? 16 : 10);
  return error == std::errc() && end == last && first != last ? value : 0;
}

}  // namespace

void Actions::SetContext(IDataBase* document, const std::vector<UID>& selectedLinks, UID contextLink) {
  host::Session* session = host::Session::Current();
  if (session == nullptr) return;
  InterfacePtr<IActiveContext> context(session->SessionBoss(), UseDefaultIID());
  // The host registered this implementation itself, so it knows what it is.
  if (context) static_cast<host::ActiveContextImpl*>(context.get())->SetContext(document, selectedLinks, contextLink);
}

std::vector<ActionReport> Actions::States() {
  InterfacePtr<IActionManager> manager = Manager();
  if (!manager) return {};
  ActionStateList list;
  for (int32 index = 0; index < manager->GetActionCount(); ++index) list.Add(manager->GetNthAction(index));
  manager->UpdateActionStates(nullptr, &list);
  std::vector<ActionReport> reports;
  for (int32 index = 0; index < list.Length(); ++index) {
    const ActionID action = list.GetNthAction(index);
    reports.push_back(ActionReport{action.Get(), manager->GetActionName(action), manager->GetActionTitle(action).GetUTF8String(),
                                   manager->GetMenuPath(action), list.GetNthActionState(index)});
  }
  return reports;
}

ActionID Actions::Find(const std::string& nameOrNumber) {
  InterfacePtr<IActionManager> manager = Manager();
  if (!manager) return kInvalidActionID;
  const ActionID named = manager->FindAction(nameOrNumber);
  if (named != kInvalidActionID) return named;
  const ActionID numbered{NumberOf(nameOrNumber)};
  return manager->IsValidAction(numbered) ? numbered : kInvalidActionID;
}

int16 Actions::StateOf(ActionID action) {
  InterfacePtr<IActionManager> manager = Manager();
  if (!manager) return kDisabled_Unselected;
  ActionStateList list;
  list.Add(action);
  manager->UpdateActionStates(nullptr, &list);
  return list.GetNthActionState(0);
}

ErrorCode Actions::Perform(ActionID action) {
  InterfacePtr<IActionManager> manager = Manager();
  return manager ? manager->PerformAction(nullptr, action) : kFailure;
}

std::string ActionStateText(int16 state) {
  const bool enabled = (state & kEnabledAction) != 0;
  const bool checked = (state & kSelectedAction) != 0;
  if (checked) return enabled ? "checked" : "disabled, checked";
  return enabled ? "enabled" : "disabled";
}

}  // namespace vchost
