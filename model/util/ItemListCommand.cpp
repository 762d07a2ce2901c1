/*
 * Creates, fills and processes a command in one call, in that order.
 */
#include "util/ItemListCommand.h"

#include "CmdUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "InterfacePtr.h"

ErrorCode ProcessItemListCommand(ClassID commandClass, const UIDList& items, bool boolData) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
  if (!command) return kFailure;
  command->SetItemList(items);
  InterfacePtr<IBoolData> data(command.get(), UseDefaultIID());
  // A command without IBoolData is still processed; `boolData` is then dropped without an error.
  if (data) data->Set(boolData ? kTrue : kFalse);
  return CmdUtils::ProcessCommand(command.get());
}
