// The signal being sent to responders.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

// Other interfaces of the same boss carry the signal's data (for document
// signals, IDocumentSignalData).
class VCHOST_API ISignalMgr : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISIGNALMGR;
  virtual ServiceID GetServiceID() const = 0;
};
