// Runs commands, records their pre-dirty snapshots and keeps the undo
// history of each database.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objectmodel/Boss.h"
#include "ICommand.h"
#include "InterfacePtr.h"

namespace host {

class Database;

// Main thread only.
class CommandProcessor {
 public:
  CommandProcessor() = default;
  ~CommandProcessor();
  CommandProcessor(const CommandProcessor&) = delete;
  CommandProcessor& operator=(const CommandProcessor&) = delete;

  ErrorCode Process(ICommand* command);
  void BeginSequence(const std::string& name);
  void SetSequenceName(const std::string& name);
  ErrorCode EndSequence();

  // Called by every PreDirty: keeps the slot's state before its first change
  // within the step being recorded.
  void PreDirty(Boss& boss, Boss::Slot& slot, bool allowUndo);

  ErrorCode Undo(IDataBase* database);
  ErrorCode Redo(IDataBase* database);
  int32 UndoCount(IDataBase* database) const;
  int32 RedoCount(IDataBase* database) const;
  // Forgets everything that refers to a database that is closing: its
  // history, its objects' snapshots in other steps, commands scheduled for it.
  void Forget(IDataBase* database);
  void Clear();

  // Scheduling: the main loop takes commands in priority order.
  void Schedule(ICommand* command, ICommand::Priority priority);
  bool HasScheduled() const { return !scheduled_.empty(); }
  InterfacePtr<ICommand> TakeNextScheduled();

 private:
  struct Snapshot {
    Database* database;
    UID uid;
    PMIID iid;
    std::string before;
    std::string after;
  };
  struct Step {
    std::string name;
    IDataBase* database = nullptr;
    std::vector<Snapshot> snapshots;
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
  void RollBack(Step& step);
  static bool Restore(const Snapshot& snapshot, bool useAfter);
  static void Notify(Step& step);

  std::unique_ptr<Step> recording_;
  int32 commandDepth_ = 0;
  int32 sequenceDepth_ = 0;
  std::map<IDataBase*, History> histories_;
  std::vector<ScheduledCommand> scheduled_;
  uint64 scheduleOrder_ = 0;
};

}  // namespace host
