// The session's active context: the front document and its link selection.
#pragma once

#include <vector>

#include "CPMUnknown.h"
#include "IActiveContext.h"

namespace host {

// Non-persistent, on the session boss. Main thread only. The host sets it
// through SetContext (vchost from its command line, tests); it keeps the
// document's database pointer and checks on every read that the document is
// still open in the session.
class ActiveContextImpl : public CPMUnknown<IActiveContext> {
 public:
  explicit ActiveContextImpl(IPMUnknown* boss) : CPMUnknown<IActiveContext>(boss) {}

  IDocument* GetContextDocument() const override;
  UIDList GetSelectedLinks() const override;
  UIDRef GetContextLink() const override;

  // `document` null: no document in front (the selection is dropped).
  void SetContext(IDataBase* document, std::vector<UID> selectedLinks, UID contextLink);

 private:
  // The document's database while it is still open, else null.
  IDataBase* OpenDocument() const;

  IDataBase* document_ = nullptr;  // not owned; the session owns open documents
  std::vector<UID> selectedLinks_;
  UID contextLink_ = kInvalidUID;
};

}  // namespace host
