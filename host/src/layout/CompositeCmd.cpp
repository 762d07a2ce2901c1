// The host's composite command: runs a list of commands as one.
#include "LayoutIDs.h"
#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "ICommandList.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// Data: ICommandList, the commands in order, and the option
// IID_ISTOPONFAILUREBOOLDATA. With the option (kTrue) the first command that
// fails stops the list; without it the others still run, and the composite
// fails with the first failure's code and message. Either way a failure
// fails the composite, and the processor rolls back everything it did. A
// name given with SetName names the undo step (else the first named
// command's does). Main thread only.
class CompositeCmd : public Command {
 public:
  explicit CompositeCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void SetUpTarget() override {
    InterfacePtr<ICommandList> list(this, UseDefaultIID());
    for (int32 index = 0; list && index < list->GetCommandCount(); ++index) {
      ICommand* command = list->GetNthCommand(index);
      if (IDataBase* database = command->GetTargetDataBase()) return SetTarget(database);
      if (IDataBase* database = command->GetItemList()->GetDataBase()) return SetTarget(database);
    }
    Command::SetUpTarget();
  }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<ICommandList> list(this, UseDefaultIID());
    InterfacePtr<IBoolData> stopOnFailure(this, IID_ISTOPONFAILUREBOOLDATA);
    if (!list) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (sequence != nullptr && !GetName().IsEmpty()) sequence->SetName(GetName());
    ErrorCode firstFailure = kSuccess;
    PMString firstMessage;
    for (int32 index = 0; index < list->GetCommandCount(); ++index) {
      const ErrorCode result = CmdUtils::ProcessCommand(list->GetNthCommand(index));
      if (result == kSuccess) continue;
      if (firstFailure == kSuccess) {
        firstFailure = result;
        firstMessage = ErrorUtils::PMGetGlobalErrorString();
      }
      if (stopOnFailure && stopOnFailure->Get()) break;
      ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    if (firstFailure != kSuccess) ErrorUtils::PMSetGlobalErrorCode(firstFailure, firstMessage.IsEmpty() ? nullptr : &firstMessage);
    CmdUtils::EndCommandSequence(sequence);
  }
};

CREATE_PMINTERFACE(CompositeCmd, kCompositeCmdImpl.Get());

}  // namespace host
