// Reaching the session's and the session workspace's interfaces from the UI plug-in.
#pragma once

#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"

// The session boss's interface T, or null outside a session or when no
// loaded plug-in gives the session T. Main thread only.
template <class T>
InterfacePtr<T> QuerySessionInterface() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  return InterfacePtr<T>(session, UseDefaultIID());
}

// The session workspace's interface T, or null. Main thread only.
template <class T>
InterfacePtr<T> QueryWorkspaceInterface() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  return InterfacePtr<T>(workspace, UseDefaultIID());
}
