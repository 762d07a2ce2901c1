#include "commands/CommandProcessor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Command.h"
#include "commands/AppendOnlyUndo.h"
#include "databases/MemoryStream.h"
#include "databases/Database.h"
#include "ErrorUtils.h"
#include "IDThreading.h"
#include "LinksPanel.h"

namespace host {

namespace {

// The step limit keeps memory bounded when a long session changes a lot.
constexpr std::size_t kMaximumUndoSteps = 100;

// True when `command` acts on `database`, as its target or through its items.
bool ActsOn(const ICommand& command, const IDataBase* database) {
  return command.GetTargetDataBase() == database || command.GetItemList()->GetDataBase() == database;
}

}  // namespace

CommandProcessor::~CommandProcessor() { Clear(); }

void CommandProcessor::Clear() {
  recording_.reset();
  histories_.clear();
  keptAsLengths_.clear();
  scheduled_.clear();
}

ErrorCode CommandProcessor::Process(ICommand* command) {
  VC_ASSERT_MAIN_THREAD();
  if (command == nullptr) return kFailure;
  // A pending error makes every command do nothing, including what its own
  // steps could not roll back.
  if (ErrorCode pending = ErrorUtils::PMGetGlobalErrorCode(); pending != kSuccess) return pending;
  auto* implementation = static_cast<Command*>(command);
  const bool outermost = commandDepth_ == 0 && sequenceDepth_ == 0;
  if (outermost) recording_ = std::make_unique<Step>();
  ++commandDepth_;
  // A step that throws fails the command: nothing may cross back into the
  // plug-in that processed it.
  try {
    implementation->SetUpTarget();
    const bool linkCommand = implementation->IsLinkCommand() != kFalse;
    if (linkCommand) SignalLinkCommand(kBeforeLinkCommandSignalService, *implementation);
    implementation->Do();
    if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess) implementation->DoNotify();
    if (linkCommand && ErrorUtils::PMGetGlobalErrorCode() == kSuccess)
      SignalLinkCommand(kAfterLinkCommandSignalService, *implementation);
  } catch (...) {
    if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess) ErrorUtils::PMSetGlobalErrorCode(kFailure);
  }
  ErrorCode error = ErrorUtils::PMGetGlobalErrorCode();
  --commandDepth_;
  if (recording_) {
    if (recording_->database == nullptr) recording_->database = implementation->GetTargetDataBase();
    // The step is named after the command that started it when that one has
    // a name, not after the first of the commands it processed inside (they
    // finish before it); else after the first named one.
    if ((outermost || recording_->name.empty()) && implementation->IsNameRequired()) {
      std::string name = implementation->GetName().GetUTF8String();
      if (!name.empty()) recording_->name = std::move(name);
    }
    if (outermost) recording_->undoable = implementation->GetUndoability() == ICommand::kRegularUndo;
    command->AddRef();
    recording_->commands.emplace_back(command);
  }
  if (outermost) FinishStep(error);
  return error;
}

void CommandProcessor::SignalLinkCommand(ServiceID signal, Command& command) {
  if (!linkCommandSignals_) return;
  IDataBase* database = command.GetTargetDataBase();
  if (database == nullptr) database = command.GetItemList()->GetDataBase();
  linkCommandSignals_(signal, &command, database);
}

void CommandProcessor::BeginSequence(const std::string& name) {
  // The depth rises for every call so that each EndSequence has its match, but a sequence begun
  // inside a command or another sequence shares the open step, and its name is not used.
  if (sequenceDepth_++ == 0 && commandDepth_ == 0) {
    recording_ = std::make_unique<Step>();
    recording_->name = name;
  }
}

void CommandProcessor::SetSequenceName(const std::string& name) {
  if (recording_ && sequenceDepth_ > 0) recording_->name = name;
}

ErrorCode CommandProcessor::EndSequence() {
  if (sequenceDepth_ == 0) return kFailure;
  ErrorCode error = ErrorUtils::PMGetGlobalErrorCode();
  // A sequence that ends inside a running command leaves the step to that command's Process.
  if (--sequenceDepth_ == 0 && commandDepth_ == 0) FinishStep(error);
  return error;
}

void CommandProcessor::FinishStep(ErrorCode error) {
  // Moving the step out first leaves recording_ null, so nothing done during the rollback is
  // recorded as a new change.
  std::unique_ptr<Step> step = std::move(recording_);
  if (!step) return;
  if (error != kSuccess) {
    RollBack(*step);
    return;
  }
  // Steps that cannot be undone or changed nothing return here, before the redo history is
  // cleared, so redo remains possible after them.
  if (!step->undoable || step->changes.empty()) return;
  IDataBase* database = step->database != nullptr ? step->database : step->changes.front().database;
  History& history = histories_[database];
  history.redo.clear();
  history.undo.push_back(std::move(step));
  // The 101st step pushes out the oldest one.
  if (history.undo.size() > kMaximumUndoSteps) history.undo.pop_front();
}

void CommandProcessor::PreDirty(Boss& boss, Boss::Slot& slot, bool allowUndo, bool appending) {
  VC_ASSERT_MAIN_THREAD();
  Database* database = boss.GetHome();
  // Objects outside a database (command data, for one) have nothing to keep.
  if (database == nullptr) return;
  database->MarkModified();
  // Lengths kept for this slot stay enough only while its lists just grow:
  // any other change, kept by undo or not, has them written out first.
  if (!appending && !keptAsLengths_.empty()) WriteBeforesOf(database, boss.GetUID(), slot.iid);
  if (!recording_ || !allowUndo || slot.registration->readWrite == nullptr) return;
  for (const Change& change : recording_->changes) {
    if (change.kind == Change::Kind::kSlot && change.database == database && change.uid == boss.GetUID() &&
        change.iid == slot.iid)
      return;
  }
  auto* lists = appending ? dynamic_cast<AppendOnlyUndo*>(slot.object) : nullptr;
  if (lists != nullptr) {
    Change change{Change::Kind::kSlot, database, boss.GetUID(), slot.iid, {}, true, lists->ListLengths(), {}, {}};
    recording_->changes.push_back(std::move(change));
    keptAsLengths_.emplace(database, boss.GetUID(), slot.iid);
    return;
  }
  recording_->changes.push_back(
      Change{Change::Kind::kSlot, database, boss.GetUID(), slot.iid, Database::SaveSlot(slot), false, {}, {}, {}});
}

void CommandProcessor::WriteBefore(Change& change) {
  if (!change.lengthsOnly) return;
  change.lengthsOnly = false;
  Boss* boss = change.database->FindBoss(change.uid);
  Boss::Slot* slot = boss == nullptr ? nullptr : boss->FindSlot(change.iid);
  auto* lists = slot == nullptr ? nullptr : dynamic_cast<AppendOnlyUndo*>(slot->object);
  if (lists == nullptr) return;
  InterfacePtr<IPMStream> stream(MemoryStream::NewWriter());
  try {
    lists->WriteWithListLengths(stream.get(), change.lengths);
  } catch (...) {
    // As a slot that cannot write: it restores as empty.
    return;
  }
  change.before = static_cast<MemoryStream*>(stream.get())->TakeBytes();
  change.lengths.clear();
}

void CommandProcessor::WriteBeforesOf(Database* database, UID uid, PMIID iid) {
  if (keptAsLengths_.erase(std::make_tuple(database, uid, iid)) == 0) return;
  const auto write = [database, uid, iid](Step& step) {
    for (Change& change : step.changes) {
      if (change.lengthsOnly && change.database == database && change.uid == uid && change.iid == iid)
        WriteBefore(change);
    }
  };
  if (recording_) write(*recording_);
  for (auto& [owner, history] : histories_) {
    for (auto* steps : {&history.undo, &history.redo}) {
      for (auto& step : *steps) write(*step);
    }
  }
}

void CommandProcessor::ObjectCreated(Database& database, UID uid) {
  VC_ASSERT_MAIN_THREAD();
  if (!recording_) return;
  recording_->changes.push_back(
      Change{Change::Kind::kCreated, &database, uid, kInvalidInterfaceID, {}, false, {}, {}, {}});
}

void CommandProcessor::ObjectDeleting(Database& database, UID uid) {
  VC_ASSERT_MAIN_THREAD();
  if (!recording_) return;
  recording_->changes.push_back(Change{Change::Kind::kDeleted, &database, uid, kInvalidInterfaceID, {}, false, {}, {},
                                       database.CaptureObject(uid)});
}

bool CommandProcessor::RestoreSlot(const Change& change, bool useAfter) {
  Boss* boss = change.database->FindBoss(change.uid);
  if (boss == nullptr) return false;
  Boss::Slot* slot = boss->FindSlot(change.iid);
  if (slot == nullptr) return false;
  change.database->MarkModified();
  return Database::RestoreSlot(*slot, useAfter ? change.after : change.before);
}

void CommandProcessor::Revert(Change& change, bool keepForRedo) {
  switch (change.kind) {
    case Change::Kind::kSlot:
      // Every later change has been taken back: the slot's lists are as the
      // step left them, which its lengths cut back to where it started.
      WriteBefore(change);
      if (keepForRedo) {
        Boss* boss = change.database->FindBoss(change.uid);
        Boss::Slot* slot = boss == nullptr ? nullptr : boss->FindSlot(change.iid);
        if (slot != nullptr) change.after = Database::SaveSlot(*slot);
      }
      RestoreSlot(change, false);
      return;
    case Change::Kind::kCreated:
      // The object as the rest of the step left it; the slot changes after
      // its creation have already been taken back.
      if (keepForRedo) change.object = change.database->CaptureObject(change.uid);
      change.database->RemoveObject(change.uid);
      return;
    case Change::Kind::kDeleted:
      change.database->RecreateObject(change.object);
      return;
  }
}

// Works only on changes that Revert has taken back with keepForRedo, which fills in `after` and
// the captured object used here.
void CommandProcessor::Reapply(const Change& change) {
  switch (change.kind) {
    case Change::Kind::kSlot:
      RestoreSlot(change, true);
      return;
    case Change::Kind::kCreated:
      change.database->RecreateObject(change.object);
      return;
    case Change::Kind::kDeleted:
      change.database->RemoveObject(change.uid);
      return;
  }
}

void CommandProcessor::RollBack(Step& step) {
  // Newest first, since later changes build on earlier ones: a slot of a new object is restored
  // while the object exists, and then the object is removed. Nothing is kept for redo because the
  // step is discarded.
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) Revert(*change, false);
}

void CommandProcessor::Notify(Step& step) {
  for (InterfacePtr<ICommand>& command : step.commands) {
    try {
      static_cast<Command*>(command.get())->DoNotify();
    } catch (...) {
      // An observer's failure must not stop undo or redo half-way.
    }
  }
}

ErrorCode CommandProcessor::Undo(IDataBase* database) {
  VC_ASSERT_MAIN_THREAD();
  auto found = histories_.find(database);
  if (found == histories_.end() || found->second.undo.empty() || recording_) return kFailure;
  std::unique_ptr<Step> step = std::move(found->second.undo.back());
  found->second.undo.pop_back();
  for (auto change = step->changes.rbegin(); change != step->changes.rend(); ++change) Revert(*change, true);
  Notify(*step);
  // Resources the step brought back are read as the Links panel reads them.
  vchost::ReadResourceInformation(database);
  found->second.redo.push_back(std::move(step));
  return kSuccess;
}

ErrorCode CommandProcessor::Redo(IDataBase* database) {
  VC_ASSERT_MAIN_THREAD();
  auto found = histories_.find(database);
  if (found == histories_.end() || found->second.redo.empty() || recording_) return kFailure;
  std::unique_ptr<Step> step = std::move(found->second.redo.back());
  found->second.redo.pop_back();
  for (const Change& change : step->changes) Reapply(change);
  Notify(*step);
  // Resources the step brought back are read as the Links panel reads them.
  vchost::ReadResourceInformation(database);
  found->second.undo.push_back(std::move(step));
  return kSuccess;
}

std::string CommandProcessor::UndoName(IDataBase* database) const {
  auto found = histories_.find(database);
  return found == histories_.end() || found->second.undo.empty() ? std::string() : found->second.undo.back()->name;
}

int32 CommandProcessor::UndoCount(IDataBase* database) const {
  auto found = histories_.find(database);
  return found == histories_.end() ? 0 : static_cast<int32>(found->second.undo.size());
}

int32 CommandProcessor::RedoCount(IDataBase* database) const {
  auto found = histories_.find(database);
  return found == histories_.end() ? 0 : static_cast<int32>(found->second.redo.size());
}

void CommandProcessor::Forget(IDataBase* database) {
  histories_.erase(database);
  std::erase_if(keptAsLengths_, [database](const auto& slot) { return std::get<0>(slot) == database; });
  // Steps of other databases (and the one being recorded) may hold changes
  // of objects of the closing one; those would dangle.
  const auto ofClosing = [database](const Change& change) { return change.database == database; };
  if (recording_) std::erase_if(recording_->changes, ofClosing);
  const auto forClosing = [database](const InterfacePtr<ICommand>& command) { return ActsOn(*command, database); };
  for (auto& [owner, history] : histories_) {
    for (auto* steps : {&history.undo, &history.redo}) {
      for (auto& step : *steps) {
        std::erase_if(step->changes, ofClosing);
        std::erase_if(step->commands, forClosing);
      }
    }
  }
  // A command scheduled for the closing database has nothing left to act on.
  std::erase_if(scheduled_, [database](const ScheduledCommand& entry) { return ActsOn(*entry.command, database); });
}

void CommandProcessor::Schedule(ICommand* command, ICommand::Priority priority) {
  command->AddRef();
  scheduled_.push_back(ScheduledCommand{priority, scheduleOrder_++, InterfacePtr<ICommand>(command)});
}

std::vector<InterfacePtr<ICommand>> CommandProcessor::ScheduledCommands() const {
  std::vector<InterfacePtr<ICommand>> commands;
  for (const ScheduledCommand& entry : scheduled_) commands.push_back(entry.command);
  return commands;
}

InterfacePtr<ICommand> CommandProcessor::TakeNextScheduled() {
  auto next = std::min_element(scheduled_.begin(), scheduled_.end(), [](const ScheduledCommand& a, const ScheduledCommand& b) {
    // The highest priority value comes first, and among equals the one scheduled earliest. Values
    // 1, 3, 3 scheduled in that order are taken as second, third, first.
    return a.priority != b.priority ? a.priority > b.priority : a.order < b.order;
  });
  if (next == scheduled_.end()) return {};
  InterfacePtr<ICommand> command = std::move(next->command);
  scheduled_.erase(next);
  return command;
}

}  // namespace host
