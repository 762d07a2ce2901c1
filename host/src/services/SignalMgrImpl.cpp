#include "services/SignalMgrImpl.h"

#include "IDocumentSignalData.h"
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

}  // namespace host
