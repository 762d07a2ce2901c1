// The host's IWorkspace: a marker on the session's and each document's workspace.
#include "CPMUnknown.h"
#include "IWorkspace.h"
#include "PlugIn.h"

namespace host {

class WorkspaceImpl : public CPMUnknown<IWorkspace> {
 public:
  explicit WorkspaceImpl(IPMUnknown* boss) : CPMUnknown<IWorkspace>(boss) {}
};

CREATE_PMINTERFACE(WorkspaceImpl, kWorkspaceImpl.Get());

}  // namespace host
