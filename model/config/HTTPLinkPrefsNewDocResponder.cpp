// Gives every new document a copy of the session-wide link preference.
#include "CResponder.h"
#include "HostIDs.h"
#include "IDocument.h"
#include "IDocumentSignalData.h"
#include "IHTTPLinkPrefs.h"
#include "ISignalMgr.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "SessionPreferences.h"
#include "VarnelConnectorID.h"

// Answers the new-document signal only; no command and no notification are
// used, the copy belongs to the document's creation. Main thread only.
class HTTPLinkPrefsNewDocResponder : public CResponder {
 public:
  explicit HTTPLinkPrefsNewDocResponder(IPMUnknown* boss) : CResponder(boss) {}

  void Respond(ISignalMgr* signal) override {
    if (signal == nullptr || signal->GetServiceID() != kNewDocSignalResponderService) return;
    InterfacePtr<IDocumentSignalData> data(signal, UseDefaultIID());
    if (!data) return;
    InterfacePtr<IDocument> document(data->GetDocument(), UseDefaultIID());
    if (!document) return;
    InterfacePtr<IHTTPLinkPrefs> documentPrefs(document->GetDocWorkSpace(), UseDefaultIID());
    InterfacePtr<IHTTPLinkPrefs> sessionPrefs = QuerySessionWorkspaceInterface<IHTTPLinkPrefs>();
    if (documentPrefs && sessionPrefs) documentPrefs->CopyLinkResolution(sessionPrefs);
  }
};

CREATE_PMINTERFACE(HTTPLinkPrefsNewDocResponder, kHTTPLinkPrefsNewDocResponderImpl);
