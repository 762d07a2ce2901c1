// Base class of command implementations.
#pragma once

#include <memory>

#include "CPMUnknown.h"
#include "ICommand.h"
#include "PMString.h"

namespace host {
class CommandProcessor;
}

// The processor calls the steps in this order: SetUpTarget, Do, and, when Do
// left no global error, DoNotify. Changes made by Do to persistent objects
// are undone and redone through the objects' pre-dirty snapshots, so a
// subclass needs no undo code of its own. Main thread only.
class VCHOST_API Command : public CPMUnknown<ICommand> {
 public:
  explicit Command(IPMUnknown* boss);
  ~Command() override;

  void SetItemList(const UIDList& items) override;
  const UIDList* GetItemList() const override;
  void SetTarget(IDataBase* database) override;
  void SetTarget(const UIDRef& target) override;
  IDataBase* GetTargetDataBase() const override;
  UIDRef GetTargetRef() const override;
  void SetUndoability(Undoability undoability) override;
  Undoability GetUndoability() const override;
  PMString GetName() override;
  void SetName(const PMString& name) override;
  // Whether the undo step this command starts takes the command's name
  // (GetName). A command that runs its work in a named command sequence of
  // its own answers false, so that the sequence's name stands.
  virtual bool16 IsNameRequired() const { return kTrue; }

  // A link command (one that changes links or their resources: relinking,
  // updating) is announced to responders before and after it runs
  // (kBeforeLinkCommandSignalService, kAfterLinkCommandSignalService), so
  // that plug-ins can keep what the command takes from links. A command opts
  // in by calling SetLinkCommand(kTrue), usually in its constructor.
  void SetLinkCommand(bool16 linkCommand) { linkCommand_ = linkCommand ? kTrue : kFalse; }
  bool16 IsLinkCommand() const { return linkCommand_; }

 protected:
  // Chooses the target; the default takes the item list's database.
  virtual void SetUpTarget();
  virtual void Do() = 0;
  // Tells observers what changed; also called after undo and redo.
  virtual void DoNotify() {}
  // A new name for the undo history (the processor owns it), or null.
  virtual PMString* CreateName() { return nullptr; }

 private:
  friend class host::CommandProcessor;
  UIDList items_;
  std::unique_ptr<PMString> name_;  // set by SetName; null: CreateName's
  IDataBase* targetDataBase_ = nullptr;  // not owned
  UIDRef targetRef_;
  Undoability undoability_ = kRegularUndo;
  bool16 linkCommand_ = kFalse;
};
