// The commands a composite command (kCompositeCmdBoss) runs, in order.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

class ICommand;

// Not persistent (command data). Main thread only.
class VCHOST_API ICommandList : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ICOMMANDLIST;

  // The list keeps its own reference to `command`; null is ignored.
  virtual void AppendCommand(ICommand* command) = 0;
  virtual int32 GetCommandCount() const = 0;
  // Not counted (valid while the list holds it); null out of range.
  virtual ICommand* GetNthCommand(int32 index) const = 0;
};
