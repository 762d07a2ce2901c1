/*
 * Static entry points through which commands, sequences, undo and redo reach the current session's
 * command processor. The processor is looked up anew on each call; without a session the calls
 * that need it report kFailure, null, zero or an empty name instead of crashing.
 */
#include "CmdUtils.h"

#include "CreateObject.h"
#include "session/Session.h"

namespace {
host::CommandProcessor* Processor() {
  host::Session* session = host::Session::Current();
  return session == nullptr ? nullptr : &session->Commands();
}
}  // namespace

ICommand* CmdUtils::CreateCommand(ClassID classID) { return CreateObject2<ICommand>(classID); }

ErrorCode CmdUtils::ProcessCommand(ICommand* command) {
  host::CommandProcessor* processor = Processor();
  return processor == nullptr ? kFailure : processor->Process(command);
}

ErrorCode CmdUtils::ScheduleCommand(ICommand* command, ICommand::Priority priority) {
  host::CommandProcessor* processor = Processor();
  // Schedule takes a reference on the command without checking it, so null has to be stopped here.
  if (processor == nullptr || command == nullptr) return kFailure;
  processor->Schedule(command, priority);
  return kSuccess;
}

ICommandSequence* CmdUtils::BeginCommandSequence() {
  host::CommandProcessor* processor = Processor();
  if (processor == nullptr) return nullptr;
  ICommandSequence* sequence = CreateObject2<ICommandSequence>(kCommandSequenceBoss);
  // The processor's sequence depth goes up only once the sequence object exists. A null result
  // therefore leaves nothing open, and must not be paired with an EndCommandSequence.
  if (sequence != nullptr) processor->BeginSequence({});
  return sequence;
}

ErrorCode CmdUtils::EndCommandSequence(ICommandSequence* sequence) {
  host::CommandProcessor* processor = Processor();
  if (sequence == nullptr) return kFailure;
  ErrorCode result = processor == nullptr ? kFailure : processor->EndSequence();
  // Ending uses up the caller's reference, even when the session has gone or the sequence failed,
  // so the pointer must not be used afterwards.
  sequence->Release();
  return result;
}

ErrorCode CmdUtils::UndoLast(IDataBase* database) {
  host::CommandProcessor* processor = Processor();
  return processor == nullptr ? kFailure : processor->Undo(database);
}

ErrorCode CmdUtils::RedoLast(IDataBase* database) {
  host::CommandProcessor* processor = Processor();
  return processor == nullptr ? kFailure : processor->Redo(database);
}

int32 CmdUtils::UndoStepCount(IDataBase* database) {
  host::CommandProcessor* processor = Processor();
  return processor == nullptr ? 0 : processor->UndoCount(database);
}

int32 CmdUtils::RedoStepCount(IDataBase* database) {
  host::CommandProcessor* processor = Processor();
  return processor == nullptr ? 0 : processor->RedoCount(database);
}

std::string CmdUtils::UndoStepName(IDataBase* database) {
  host::CommandProcessor* processor = Processor();
  return processor == nullptr ? std::string() : processor->UndoName(database);
}
