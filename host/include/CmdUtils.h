// Creating, processing and scheduling commands; undo and redo.
#pragma once

#include "ICommand.h"
#include "ICommandSequence.h"

#include <string>

class VCHOST_API CmdUtils {
 public:
  // A new command of boss `classID` (counted), or null.
  static ICommand* CreateCommand(ClassID classID);
  // Runs the command now and returns the global error code it left (kSuccess
  // when it succeeded). On failure its changes are rolled back; the global
  // error stays set for the caller to see and clear.
  static ErrorCode ProcessCommand(ICommand* command);
  // Queues the command (the queue takes its own reference) for the main loop,
  // higher priorities first, in order within one priority.
  static ErrorCode ScheduleCommand(ICommand* command, ICommand::Priority priority = ICommand::kMediumPriority);

  // Commands processed between Begin and End form one undo step. End rolls the
  // whole sequence back when a global error is set. The sequence is counted;
  // End releases the reference Begin returned.
  static ICommandSequence* BeginCommandSequence();
  static ErrorCode EndCommandSequence(ICommandSequence* sequence);

  // Undo and redo the last step of `database`'s history; kFailure when there is none.
  static ErrorCode UndoLast(IDataBase* database);
  static ErrorCode RedoLast(IDataBase* database);
  static int32 UndoStepCount(IDataBase* database);
  static int32 RedoStepCount(IDataBase* database);
  // The translated name of the step UndoLast would take back (UTF-8); empty
  // when there is none.
  static std::string UndoStepName(IDataBase* database);
};
