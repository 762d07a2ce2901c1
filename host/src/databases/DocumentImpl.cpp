/*
 * Keeps a document's workspace as a bare UID, pairing it with the object's own database when
 * asked.
 */
#include "databases/DocumentImpl.h"

#include "PlugIn.h"

namespace host {

UIDRef DocumentImpl::GetDocWorkSpace() const { return UIDRef(::GetDataBase(this), workspace_); }

void DocumentImpl::SetWorkspace(UID workspace) {
  if (workspace == workspace_) return;
  // Must precede the assignment: undo needs the slot's old bytes.
  PreDirty();
  workspace_ = workspace;
}

void DocumentImpl::ReadWrite(IPMStream* stream, ImplementationID) {
  int32 value = static_cast<int32>(workspace_);
  stream->XferInt32(value);
  workspace_ = static_cast<UID>(value);
}

CREATE_PERSIST_PMINTERFACE(DocumentImpl, kDocumentImpl.Get());

}  // namespace host
