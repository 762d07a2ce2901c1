// Receiver of host signals (new document, open, close ...).
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"

class ISignalMgr;

class VCHOST_API IResponder : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IRESPONDER;
  virtual void Respond(ISignalMgr* signal) = 0;
};
