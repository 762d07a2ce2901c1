// The action manager: the action table of the loaded plug-ins, state updates
// per component and the dispatch of an action to its component.
#include <map>
#include <vector>

#include "ActionStateList.h"
#include "CPMUnknown.h"
#include "CreateObject.h"
#include "IActionComponent.h"
#include "IActionManager.h"
#include "IActiveContext.h"
#include "IDThreading.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "session/Session.h"

namespace host {
namespace {

const ActionTable* Table() {
  Session* session = Session::Current();
  return session == nullptr ? nullptr : &session->Registry().Actions();
}

const ActionDefinition* Definition(ActionID action) {
  const ActionTable* table = Table();
  return table == nullptr ? nullptr : table->Find(action);
}

InterfacePtr<IActionComponent> MakeComponent(ClassID component) {
  return InterfacePtr<IActionComponent>(CreateObject2<IActionComponent>(component));
}

// The indexes of `list` grouped by the component of their action, components
// in order of their first action in the list. Unknown actions are left out.
std::vector<std::pair<ClassID, std::vector<int32>>> GroupByComponent(const IActionStateList& list) {
  std::vector<std::pair<ClassID, std::vector<int32>>> groups;
  std::map<ClassID, std::size_t> groupOf;
  for (int32 index = 0; index < list.Length(); ++index) {
    const ActionDefinition* definition = Definition(list.GetNthAction(index));
    if (definition == nullptr) continue;
    auto [found, added] = groupOf.emplace(definition->component, groups.size());
    if (added) groups.emplace_back(definition->component, std::vector<int32>{});
    groups[found->second].second.push_back(index);
  }
  return groups;
}

}  // namespace

class ActionManagerImpl : public CPMUnknown<IActionManager> {
 public:
  explicit ActionManagerImpl(IPMUnknown* boss) : CPMUnknown<IActionManager>(boss) {}

  int32 GetActionCount() const override {
    const ActionTable* table = Table();
    return table == nullptr ? 0 : static_cast<int32>(table->Order().size());
  }

  ActionID GetNthAction(int32 index) const override {
    const ActionTable* table = Table();
    if (table == nullptr || index < 0 || index >= static_cast<int32>(table->Order().size())) return kInvalidActionID;
    return table->Order()[static_cast<std::size_t>(index)];
  }

  bool16 IsValidAction(ActionID action) const override { return Definition(action) != nullptr ? kTrue : kFalse; }

  std::string GetActionName(ActionID action) const override {
    const ActionDefinition* definition = Definition(action);
    return definition == nullptr ? std::string() : definition->name;
  }

  PMString GetActionTitle(ActionID action) const override {
    const ActionDefinition* definition = Definition(action);
    if (definition == nullptr) return PMString();
    PMString title(definition->title);
    title.Translate();
    return title;
  }

  std::string GetMenuPath(ActionID action) const override {
    const ActionDefinition* definition = Definition(action);
    return definition == nullptr ? std::string() : definition->menuPath;
  }

  ActionID FindAction(const std::string& name) const override {
    const ActionTable* table = Table();
    const ActionDefinition* definition = table == nullptr ? nullptr : table->FindByName(name);
    return definition == nullptr ? kInvalidActionID : definition->id;
  }

  void UpdateActionStates(IActiveContext* context, IActionStateList* list) override {
    VC_ASSERT_MAIN_THREAD();
    if (list == nullptr) return;
    InterfacePtr<IActiveContext> sessionContext = ContextOr(context);
    for (int32 index = 0; index < list->Length(); ++index)
      list->SetNthActionState(index, IsValidAction(list->GetNthAction(index)) ? kEnabledAction : kDisabled_Unselected);
    for (const auto& [component, indexes] : GroupByComponent(*list)) AskComponent(component, indexes, sessionContext, *list);
  }

  ErrorCode PerformAction(IActiveContext* context, ActionID action) override {
    VC_ASSERT_MAIN_THREAD();
    const ActionDefinition* definition = Definition(action);
    if (definition == nullptr) return kFailure;
    InterfacePtr<IActionComponent> component = MakeComponent(definition->component);
    if (!component) return kFailure;
    InterfacePtr<IActiveContext> sessionContext = ContextOr(context);
    try {
      component->DoAction(sessionContext.get(), action, nullptr);
    } catch (...) {
      Session::Current()->Diagnose("action " + definition->name + " of " + definition->owner + " failed");
      return kFailure;
    }
    return kSuccess;
  }

 private:
  // `context` (counted once more), or the session's active context.
  InterfacePtr<IActiveContext> ContextOr(IActiveContext* context) const {
    if (context != nullptr) {
      context->AddRef();
      return InterfacePtr<IActiveContext>(context);
    }
    return InterfacePtr<IActiveContext>(this, UseDefaultIID());
  }

  // Gives the component the states of its own actions and copies back what it decided.
  static void AskComponent(ClassID componentClass, const std::vector<int32>& indexes,
                           const InterfacePtr<IActiveContext>& context, IActionStateList& list) {
    InterfacePtr<IActionComponent> component = MakeComponent(componentClass);
    if (!component) return;
    ActionStateList own;
    for (int32 index : indexes) own.Add(list.GetNthAction(index), list.GetNthActionState(index));
    try {
      component->UpdateActionStates(context.get(), &own, nullptr);
    } catch (...) {
      return;  // a component that fails leaves the host's states
    }
    for (std::size_t position = 0; position < indexes.size(); ++position)
      list.SetNthActionState(indexes[position], own.GetNthActionState(static_cast<int32>(position)));
  }
};

CREATE_PMINTERFACE(ActionManagerImpl, kActionManagerImpl.Get());

}  // namespace host
