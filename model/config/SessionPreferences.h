// Reaching the preference objects of the session workspace.
#pragma once

#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"

// The session workspace's interface T (its kDefaultIID), or null outside a
// session or when the workspace lacks it. Main thread only.
template <class T>
InterfacePtr<T> QuerySessionWorkspaceInterface() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  return InterfacePtr<T>(workspace, UseDefaultIID());
}
