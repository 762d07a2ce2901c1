// The host's ISignalMgr: which signal is being sent, and about which document.
#pragma once

#include "CPMUnknown.h"
#include "ISignalMgr.h"
#include "UIDRef.h"

namespace host {

class SignalMgrImpl : public CPMUnknown<ISignalMgr> {
 public:
  explicit SignalMgrImpl(IPMUnknown* boss) : CPMUnknown<ISignalMgr>(boss) {}
  ServiceID GetServiceID() const override { return service_; }

  void Set(ServiceID service, const UIDRef& document) {
    service_ = service;
    document_ = document;
  }
  const UIDRef& Document() const { return document_; }

 private:
  ServiceID service_;
  UIDRef document_;
};

}  // namespace host
