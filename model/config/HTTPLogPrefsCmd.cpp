// Changes the session's logging switches, with undo and notification.
#include "Command.h"
#include "ErrorUtils.h"
#include "IHTTPLogPrefs.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "SessionPreferences.h"
#include "VarnelConnectorID.h"

// The command's own IHTTPLogPrefs holds the four values to set; each is
// stored on its own, so values equal to the session's leave it unmarked.
// Undo and redo are the base class's. Main thread only.
class HTTPLogPrefsCmd : public Command {
 public:
  explicit HTTPLogPrefsCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void SetUpTarget() override {
    InterfacePtr<IHTTPLogPrefs> sessionPrefs = QuerySessionWorkspaceInterface<IHTTPLogPrefs>();
    SetTarget(sessionPrefs ? GetDataBase(sessionPrefs) : nullptr);
  }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<IHTTPLogPrefs> commandPrefs(this, UseDefaultIID());
    InterfacePtr<IHTTPLogPrefs> sessionPrefs = QuerySessionWorkspaceInterface<IHTTPLogPrefs>();
    if (!commandPrefs || !sessionPrefs) {
      ErrorUtils::PMSetGlobalErrorCode(kFailure);
      return;
    }
    for (int32 position = IHTTPLogPrefs::kHTTPLoggingValue; position <= IHTTPLogPrefs::kAuthRefreshLoggingValue;
         ++position)
      sessionPrefs->SetValue(position, commandPrefs->GetValue(position));
  }

  void DoNotify() override {
    InterfacePtr<ISubject> subject = QuerySessionWorkspaceInterface<ISubject>();
    if (subject) subject->Change(kHTTPLogPrefsCmdBoss, IID_IHTTPLOGPREFS, this);
  }

  PMString* CreateName() override { return new PMString("kHTTPLogPrefsCmd"); }
};

CREATE_PMINTERFACE(HTTPLogPrefsCmd, kHTTPLogPrefsCmdImpl);
