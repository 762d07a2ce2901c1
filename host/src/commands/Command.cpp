/*
 * Holds the state shared by commands: items, target, undoability and name. The command processor
 * calls SetUpTarget before it runs the command.
 */
#include "Command.h"

Command::Command(IPMUnknown* boss) : CPMUnknown<ICommand>(boss) {}
Command::~Command() = default;

void Command::SetItemList(const UIDList& items) { items_ = items; }
const UIDList* Command::GetItemList() const { return &items_; }
void Command::SetTarget(IDataBase* database) {
  targetDataBase_ = database;
  // Clears an object target set earlier, so the two targets cannot name different databases.
  targetRef_ = UIDRef();
}
void Command::SetTarget(const UIDRef& target) {
  targetRef_ = target;
  targetDataBase_ = target.GetDataBase();
}
IDataBase* Command::GetTargetDataBase() const { return targetDataBase_; }
UIDRef Command::GetTargetRef() const { return targetRef_; }
void Command::SetUndoability(Undoability undoability) { undoability_ = undoability; }
ICommand::Undoability Command::GetUndoability() const { return undoability_; }

void Command::SetUpTarget() {
  // An explicit target wins; the items' database is only the fallback.
  if (targetDataBase_ == nullptr) targetDataBase_ = items_.GetDataBase();
}

void Command::SetName(const PMString& name) {
  if (name.IsEmpty()) {
    // An empty name removes the override, and GetName goes back to CreateName.
    name_.reset();
    return;
  }
  name_ = std::make_unique<PMString>(name);
}

PMString Command::GetName() {
  if (name_) {
    PMString name = *name_;
    // Translates a copy, so the stored name stays as it was set.
    name.Translate();
    return name;
  }
  PMString* created = CreateName();
  if (created == nullptr) return PMString();
  PMString name = *created;
  delete created;
  name.Translate();
  return name;
}
