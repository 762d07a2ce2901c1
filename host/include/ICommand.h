// The interface of a command boss. Implementations derive from Command.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDList.h"

class PMString;

class VCHOST_API ICommand : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ICOMMAND;

  enum Undoability : int32 {
    kRegularUndo = 0,      // the command is one step of the undo history
    kAutoUndo = 1,         // undone together with the step it ran inside
    kUndoNotRequired = 2,  // changes are kept but never undone
  };
  enum Priority : int32 { kLowestPriority = 0, kLowPriority = 1, kMediumPriority = 2, kHighPriority = 3, kHighestPriority = 4 };

  virtual void SetItemList(const UIDList& items) = 0;
  virtual const UIDList* GetItemList() const = 0;
  // The database the command changes (its undo history), and optionally one object in it.
  virtual void SetTarget(IDataBase* database) = 0;
  virtual void SetTarget(const UIDRef& target) = 0;
  virtual IDataBase* GetTargetDataBase() const = 0;
  virtual UIDRef GetTargetRef() const = 0;
  virtual void SetUndoability(Undoability undoability) = 0;
  virtual Undoability GetUndoability() const = 0;
  // The name shown in the undo history, translated: the one SetName gave,
  // else the command's own.
  virtual PMString GetName() = 0;
  // Names the command (a string key or text, translated when shown); an
  // empty name gives the command its own back.
  virtual void SetName(const PMString& name) = 0;
};
