// Changes the session-wide link preference, with undo and notification.
#include "Command.h"
#include "ErrorUtils.h"
#include "IHTTPLinkPrefs.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "SessionPreferences.h"
#include "VarnelConnectorID.h"

// The command's own IHTTPLinkPrefs holds the value to set. Undo and redo are
// the base class's, through the preference object's pre-dirty snapshot.
// Main thread only.
class HTTPLinkPrefsCmd : public Command {
 public:
  explicit HTTPLinkPrefsCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void SetUpTarget() override {
    InterfacePtr<IHTTPLinkPrefs> sessionPrefs = QuerySessionWorkspaceInterface<IHTTPLinkPrefs>();
    SetTarget(sessionPrefs ? GetDataBase(sessionPrefs) : nullptr);
  }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<IHTTPLinkPrefs> commandPrefs(this, UseDefaultIID());
    InterfacePtr<IHTTPLinkPrefs> sessionPrefs = QuerySessionWorkspaceInterface<IHTTPLinkPrefs>();
    if (!commandPrefs || !sessionPrefs) {
      ErrorUtils::PMSetGlobalErrorCode(kFailure);
      return;
    }
    sessionPrefs->CopyLinkResolution(commandPrefs);
  }

  void DoNotify() override {
    InterfacePtr<ISubject> subject = QuerySessionWorkspaceInterface<ISubject>();
    if (subject) subject->Change(kHTTPLinkPrefsCmdBoss, IID_IHTTPLINKPREFS, this);
  }

  PMString* CreateName() override { return new PMString("kHTTPLinkPrefsCmd"); }
};

CREATE_PMINTERFACE(HTTPLinkPrefsCmd, kHTTPLinkPrefsCmdImpl);
