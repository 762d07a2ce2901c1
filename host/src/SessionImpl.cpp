// The host's ISession on the session boss.
#include "CPMUnknown.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "PlugIn.h"
#include "Session.h"

namespace host {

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
  host::Session* session = host::Session::Current();
  // Still there while the shutdown services run; gone with the session data.
  if (session == nullptr) return nullptr;
  host::Boss* boss = session->SessionBoss();
  if (boss == nullptr) return nullptr;
  IPMUnknown* found = boss->QueryInterface(IID_ISESSION);
  if (found == nullptr) return nullptr;
  // Not counted for the caller: the session outlives every call made within it.
  found->Release();
  return static_cast<ISession*>(found);
}
