// The host's ISession on the session boss.
#include "CPMUnknown.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "PlugIn.h"
#include "session/Session.h"

namespace host {

// Holds no state of its own: each call is passed on to Session::Current(), which must not be null.
// Session keeps that pointer set until the end of Quit, after the session data and this boss with
// it have gone.
class SessionImpl : public CPMUnknown<ISession> {
 public:
  explicit SessionImpl(IPMUnknown* boss) : CPMUnknown<ISession>(boss) {}

  const char* GetLocale() const override { return Session::Current()->Options().locale.c_str(); }
  const char* GetProfileFolder() const override { return Session::Current()->ProfileFolder().c_str(); }
  IDataBase* GetSessionDataBase() const override { return Session::Current()->SessionDataBase(); }
  IPMUnknown* QuerySessionData() const override {
    Session* session = Session::Current();
    return session->SessionDataBase()->Instantiate(session->SessionDataUID(), IID_IUNKNOWN);
  }
  int32 GetDocumentCount() const override { return static_cast<int32>(Session::Current()->Documents().size()); }
  IWorkspace* QueryWorkspace() const override {
    Session* session = Session::Current();
    return static_cast<IWorkspace*>(session->SessionDataBase()->Instantiate(session->WorkspaceUID(), IID_IWORKSPACE));
  }
};

CREATE_PMINTERFACE(SessionImpl, kSessionImpl.Get());

}  // namespace host

ISession* GetExecutionContextSession() {
  // Any thread: the pointer is published at start and withdrawn at quit.
  host::Session* session = host::Session::Current();
  // Null until Start has opened the session data, although the session is already current by then,
  // and again once Quit withdraws it, so callers must test the result.
  return session == nullptr ? nullptr : session->SessionInterface();
}
