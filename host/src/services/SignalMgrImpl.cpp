#include "services/SignalMgrImpl.h"

#include "IDocumentSignalData.h"
#include "ILinkCommandSignalData.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

CREATE_PMINTERFACE(SignalMgrImpl, kSignalMgrImpl.Get());

// The document of a document signal, kept by the signal manager beside it.
class DocumentSignalDataImpl : public CPMUnknown<IDocumentSignalData> {
 public:
  explicit DocumentSignalDataImpl(IPMUnknown* boss) : CPMUnknown<IDocumentSignalData>(boss) {}
  UIDRef GetDocument() const override {
    InterfacePtr<ISignalMgr> manager(this, UseDefaultIID());
    return manager ? static_cast<SignalMgrImpl*>(manager.get())->Document() : UIDRef();
  }
};

CREATE_PMINTERFACE(DocumentSignalDataImpl, kDocumentSignalDataImpl.Get());

// The command and database of a link-command signal, kept by the signal manager beside it.
class LinkCommandSignalDataImpl : public CPMUnknown<ILinkCommandSignalData> {
 public:
  explicit LinkCommandSignalDataImpl(IPMUnknown* boss) : CPMUnknown<ILinkCommandSignalData>(boss) {}
  ICommand* GetCommand() const override {
    InterfacePtr<ISignalMgr> manager(this, UseDefaultIID());
    return manager ? static_cast<SignalMgrImpl*>(manager.get())->Command() : nullptr;
  }
  IDataBase* GetDataBase() const override {
    InterfacePtr<ISignalMgr> manager(this, UseDefaultIID());
    return manager ? static_cast<SignalMgrImpl*>(manager.get())->CommandDataBase() : nullptr;
  }
};

CREATE_PMINTERFACE(LinkCommandSignalDataImpl, kLinkCommandSignalDataImpl.Get());

}  // namespace host
