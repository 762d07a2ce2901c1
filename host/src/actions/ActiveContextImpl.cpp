#include "actions/ActiveContextImpl.h"

#include "IDThreading.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "session/Session.h"

namespace host {

CREATE_PMINTERFACE(ActiveContextImpl, kActiveContextImpl.Get());

IDataBase* ActiveContextImpl::OpenDocument() const {
  Session* session = Session::Current();
  if (document_ == nullptr || session == nullptr) return nullptr;
  if (document_ == session->SessionDataBase()) return nullptr;
  return session->FindDatabase(document_) != nullptr ? document_ : nullptr;
}

IDocument* ActiveContextImpl::GetContextDocument() const {
  VC_ASSERT_MAIN_THREAD();
  IDataBase* database = OpenDocument();
  if (database == nullptr) return nullptr;
  // The document's database holds its root object for as long as it is
  // open, so the pointer stays good after this reference goes.
  InterfacePtr<IDocument> document(database, database->GetRootUID(), UseDefaultIID());
  return document.get();
}

UIDList ActiveContextImpl::GetSelectedLinks() const {
  VC_ASSERT_MAIN_THREAD();
  IDataBase* database = OpenDocument();
  UIDList links(database);
  if (database == nullptr) return links;
  for (UID link : selectedLinks_) links.Append(link);
  return links;
}

UIDRef ActiveContextImpl::GetContextLink() const {
  VC_ASSERT_MAIN_THREAD();
  IDataBase* database = OpenDocument();
  if (database == nullptr || contextLink_ == kInvalidUID) return kInvalidUIDRef;
  return UIDRef(database, contextLink_);
}

void ActiveContextImpl::SetContext(IDataBase* document, std::vector<UID> selectedLinks, UID contextLink) {
  VC_ASSERT_MAIN_THREAD();
  document_ = document;
  selectedLinks_ = document == nullptr ? std::vector<UID>{} : std::move(selectedLinks);
  contextLink_ = document == nullptr ? kInvalidUID : contextLink;
}

void ActiveContextImpl::ForgetDocument(IDataBase* document) {
  if (document != nullptr && document == document_) SetContext(nullptr, {}, kInvalidUID);
}

void ForgetDocumentInActiveContext(IPMUnknown* sessionBoss, IDataBase* document) {
  InterfacePtr<IActiveContext> context(sessionBoss, UseDefaultIID());
  // The host registered this implementation itself, so it knows what it is.
  if (context) static_cast<ActiveContextImpl*>(context.get())->ForgetDocument(document);
}

}  // namespace host
