// A workspace: the boss that holds preferences, of the session or of one document.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class VCHOST_API IWorkspace : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IWORKSPACE;
};
