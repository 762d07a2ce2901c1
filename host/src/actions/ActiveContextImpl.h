// The session's active context: the front document and its link selection.
#pragma once

#include <vector>

#include "CPMUnknown.h"
#include "IActiveContext.h"

namespace host {

// Non-persistent, on the session boss. Main thread only. The host sets it
// through SetContext (vchost from its command line, tests); it keeps the
// document's database pointer, which the session withdraws when it closes
// that document (ForgetDocument), and checks on every read that the
// document is still open.
class ActiveContextImpl : public CPMUnknown<IActiveContext> {
 public:
  explicit ActiveContextImpl(IPMUnknown* boss) : CPMUnknown<IActiveContext>(boss) {}

  IDocument* GetContextDocument() const override;
  UIDList GetSelectedLinks() const override;
  UIDRef GetContextLink() const override;

  // `document` null: no document in front (the selection is dropped).
  void SetContext(IDataBase* document, std::vector<UID> selectedLinks, UID contextLink);
  // Leaves no document in front when `document` is the front one.
  void ForgetDocument(IDataBase* document);

 private:
  // The document's database while it is still open, else null.
  IDataBase* OpenDocument() const;

  IDataBase* document_ = nullptr;  // not owned; the session owns open documents
  std::vector<UID> selectedLinks_;
  UID contextLink_ = kInvalidUID;
};

// The session's active context forgets `document`, which is closing.
void ForgetDocumentInActiveContext(IPMUnknown* sessionBoss, IDataBase* document);

}  // namespace host
