// QueryPreferences: the workspace that holds an object's preferences.
#include "CPMUnknown.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "Preferences.h"

// Looks in the workspace of the document at the root of the object's database, and in the session
// workspace when there is no database or its root is no document. A document workspace without the
// interface gives null; the session is not tried then.
IPMUnknown* QueryPreferences(PMIID iid, const IPMUnknown* object) {
  IDataBase* database = GetDataBase(object);
  if (database != nullptr) {
    InterfacePtr<IDocument> document(database, database->GetRootUID(), UseDefaultIID());
    if (document) {
      InterfacePtr<IPMUnknown> found(document->GetDocWorkSpace(), iid);
      return found.forget();
    }
  }
  return QuerySessionPreferences(iid);
}

IPMUnknown* QuerySessionPreferences(PMIID iid) {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return nullptr;
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  InterfacePtr<IPMUnknown> found(workspace, iid);
  return found.forget();
}
