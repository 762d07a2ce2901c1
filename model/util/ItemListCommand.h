// Processing a command of the plug-in that takes an item list and a boolean.
#pragma once

#include "PMTypes.h"
#include "UIDList.h"

// Creates the command of class `commandClass`, gives it `items` as its item
// list and `boolData` as its boolean data (IBoolData, when it has one), and
// processes it. The command's result; 1 when it cannot be created. Main thread.
ErrorCode ProcessItemListCommand(ClassID commandClass, const UIDList& items, bool boolData);
