// A group of commands that forms one step of the undo history.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class PMString;

class VCHOST_API ICommandSequence : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ICOMMANDSEQUENCE;
  virtual void SetName(const PMString& name) = 0;
};
