// What a link-command signal is about: the command and its database.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class ICommand;
class IDataBase;

// On the signal manager during kBeforeLinkCommandSignalService and
// kAfterLinkCommandSignalService. Neither pointer is counted: both live at
// least until the responders return. Main thread.
class VCHOST_API ILinkCommandSignalData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKCOMMANDSIGNALDATA;
  // The link command being processed; null for other signals.
  virtual ICommand* GetCommand() const = 0;
  // The database the command works on (its target, else its item list's); null when none.
  virtual IDataBase* GetDataBase() const = 0;
};
