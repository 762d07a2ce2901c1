// The host's ISignalMgr: which signal is being sent, and about which document.
#pragma once

#include "CPMUnknown.h"
#include "ISignalMgr.h"
#include "UIDRef.h"

class ICommand;
class IDataBase;

namespace host {

class SignalMgrImpl : public CPMUnknown<ISignalMgr> {
 public:
  explicit SignalMgrImpl(IPMUnknown* boss) : CPMUnknown<ISignalMgr>(boss) {}
  ServiceID GetServiceID() const override { return service_; }

  void Set(ServiceID service, const UIDRef& document) {
    service_ = service;
    document_ = document;
  }
  // A link-command signal: the command and the database it works on (not owned).
  void SetLinkCommand(ServiceID service, ICommand* command, IDataBase* database) {
    service_ = service;
    command_ = command;
    database_ = database;
  }
  const UIDRef& Document() const { return document_; }
  ICommand* Command() const { return command_; }
  IDataBase* CommandDataBase() const { return database_; }

 private:
  ServiceID service_;
  UIDRef document_;
  ICommand* command_ = nullptr;    // not owned
  IDataBase* database_ = nullptr;  // not owned
};

}  // namespace host
