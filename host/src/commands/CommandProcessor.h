// Runs commands, records their pre-dirty snapshots and the objects they
// create and delete, and keeps the undo history of each database.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "databases/DatabaseFile.h"
#include "databases/ObjectLifecycleObserver.h"
#include "objectmodel/Boss.h"
#include "ICommand.h"
#include "InterfacePtr.h"

class Command;

namespace host {

class Database;

// Main thread only.
class CommandProcessor final : public ObjectLifecycleObserver {
 public:
  CommandProcessor() = default;
  ~CommandProcessor() override;
  CommandProcessor(const CommandProcessor&) = delete;
  CommandProcessor& operator=(const CommandProcessor&) = delete;

  // Sends a link-command signal (the service, the command, the database it works on).
  using LinkCommandSignals = std::function<void(ServiceID, ICommand*, IDataBase*)>;
  void SetLinkCommandSignals(LinkCommandSignals send) { linkCommandSignals_ = std::move(send); }

  // Runs the command: target set-up, Do, DoNotify. A link command
  // (Command::IsLinkCommand) is framed by the before-signal, sent after the
  // target set-up, and, when it succeeded, the after-signal, sent while its
  // step is still recorded: commands that responders process then belong to
  // the link command's undo step, and a failure among them fails it.
  ErrorCode Process(ICommand* command);
  void BeginSequence(const std::string& name);
  void SetSequenceName(const std::string& name);
  ErrorCode EndSequence();

  // Called by every PreDirty: keeps the slot's state before its first change
  // within the step being recorded. `appending` (PreDirtyAppending) says the
  // change only extends the lists of an AppendOnlyUndo slot: the step then
  // keeps their lengths, and the bytes are written from them when needed.
  void PreDirty(Boss& boss, Boss::Slot& slot, bool allowUndo, bool appending = false);
  // Objects created or deleted while a step is recorded become part of it:
  // undo deletes what the step created and makes again what it deleted, with
  // the same UIDs and data; redo repeats both.
  void ObjectCreated(Database& database, UID uid) override;
  void ObjectDeleting(Database& database, UID uid) override;

  ErrorCode Undo(IDataBase* database);
  ErrorCode Redo(IDataBase* database);
  int32 UndoCount(IDataBase* database) const;
  // The name of the step Undo would take back; empty when there is none.
  std::string UndoName(IDataBase* database) const;
  int32 RedoCount(IDataBase* database) const;
  // Forgets everything that refers to a database that is closing: its
  // history, its objects' snapshots in other steps, commands scheduled for it.
  void Forget(IDataBase* database);
  void Clear();

  // Scheduling: the main loop takes commands in priority order.
  void Schedule(ICommand* command, ICommand::Priority priority);
  bool HasScheduled() const { return !scheduled_.empty(); }
  // The commands waiting to run, in the order they were scheduled (counted).
  std::vector<InterfacePtr<ICommand>> ScheduledCommands() const;
  InterfacePtr<ICommand> TakeNextScheduled();

 private:
  // One change of a step, in the order the step made them. A slot change
  // keeps the slot's bytes before the step and, once undone, after it; a
  // created or deleted object keeps its whole image (a deleted one as it was
  // before the deletion, a created one as it was when undo removed it).
  struct Change {
    enum class Kind { kSlot, kCreated, kDeleted };
    Kind kind;
    Database* database;
    UID uid;
    PMIID iid;           // slot changes only
    std::string before;  // slot changes only
    // A slot change kept as the lengths of its lists (see AppendOnlyUndo)
    // until its bytes before are written; `before` is empty until then.
    bool lengthsOnly = false;
    std::vector<std::size_t> lengths;
    std::string after;   // slot changes only
    StoredObject object;
  };
  struct Step {
    std::string name;
    IDataBase* database = nullptr;
    std::vector<Change> changes;
    std::vector<InterfacePtr<ICommand>> commands;
    bool undoable = true;
  };
  struct History {
    std::deque<std::unique_ptr<Step>> undo;
    std::deque<std::unique_ptr<Step>> redo;
  };
  struct ScheduledCommand {
    int32 priority;
    uint64 order;
    InterfacePtr<ICommand> command;
  };

  void FinishStep(ErrorCode error);
  void SignalLinkCommand(ServiceID signal, Command& command);
  void RollBack(Step& step);
  // Takes one change back (keeping what redo needs) or makes it again.
  static void Revert(Change& change, bool keepForRedo);
  static void Reapply(const Change& change);
  static bool RestoreSlot(const Change& change, bool useAfter);
  static void Notify(Step& step);
  // Writes the bytes before of a change kept as lengths, from its slot as
  // it is now (its lists extended since, nothing else changed).
  static void WriteBefore(Change& change);
  // Before a change of the slot that is not an extension: every change kept
  // as lengths for it, in any step, is written out while the lengths hold.
  void WriteBeforesOf(Database* database, UID uid, PMIID iid);

  std::unique_ptr<Step> recording_;
  int32 commandDepth_ = 0;
  int32 sequenceDepth_ = 0;
  std::map<IDataBase*, History> histories_;
  // The slots some step keeps as lengths (they may since have been written).
  std::set<std::tuple<Database*, UID, PMIID>> keptAsLengths_;
  std::vector<ScheduledCommand> scheduled_;
  uint64 scheduleOrder_ = 0;
  LinkCommandSignals linkCommandSignals_;
};

}  // namespace host
