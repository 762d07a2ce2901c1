// Reaching the test plug-in's values from a test.
#pragma once

#include "CmdUtils.h"
#include "IDocument.h"
#include "ISession.h"
#include "ITestValue.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"

namespace vctest {

// Returns -1000 when the session's workspace has no ITestValue, so a test that sets -1000 as a
// real value could not tell it from a failure.
inline int32 SessionTestValue() {
  InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
  InterfacePtr<ITestValue> value(workspace, UseDefaultIID());
  return value ? value->Get() : -1000;
}

inline int32 DocumentTestValue(const UIDRef& documentRoot) {
  InterfacePtr<IDocument> document(documentRoot, UseDefaultIID());
  // Checked before the next line calls through the pointer; a reference to something other than a
  // document ends here.
  if (!document) return -1000;
  InterfacePtr<ITestValue> value(document->GetDocWorkSpace(), UseDefaultIID());
  return value ? value->Get() : -1000;
}

// Hands the command back unprocessed, so the caller decides when it runs; without an ITestValue on
// it the value is silently left unset.
inline InterfacePtr<ICommand> NewSetValueCommand(int32 value) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestSetValueCmdBoss));
  InterfacePtr<ITestValue> data(command, UseDefaultIID());
  if (data) data->Set(value);
  return command;
}

inline ErrorCode SetSessionTestValue(int32 value) {
  InterfacePtr<ICommand> command = NewSetValueCommand(value);
  return command ? CmdUtils::ProcessCommand(command) : kFailure;
}

inline IDataBase* SessionDataBase() { return GetExecutionContextSession()->GetSessionDataBase(); }

}  // namespace vctest
