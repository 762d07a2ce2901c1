// Sets a document's import preference, as one undoable step.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "IImportPreference.h"
#include "IPMUnknownData.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// Data: IPMUnknownData holds the preference object (anything that carries
// IImportPreference), IBoolData the value. Without either the command fails
// with kFailure. Undo is the base class's, through the preference's
// pre-dirty snapshot. Main thread only.
class SetImportPreferenceCmd : public Command {
 public:
  explicit SetImportPreferenceCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void SetUpTarget() override { SetTarget(GetDataBase(QueryTarget().get())); }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<IImportPreference> preference = QueryTarget();
    InterfacePtr<IBoolData> value(this, UseDefaultIID());
    if (!preference || !value) {
      ErrorUtils::PMSetGlobalErrorCode(kFailure);
      return;
    }
    preference->Set(value->Get());
  }

  void DoNotify() override {
    InterfacePtr<ISubject> subject(QueryTarget().get(), UseDefaultIID());
    if (subject) subject->Change(kSetImportPreferenceCmdBoss, IID_IIMPORTPREFERENCE, this);
  }

  PMString* CreateName() override { return new PMString("Set Import Preference"); }

 private:
  InterfacePtr<IImportPreference> QueryTarget() const {
    InterfacePtr<IPMUnknownData> data(this, UseDefaultIID());
    return InterfacePtr<IImportPreference>(data ? data->GetPMUnknown() : nullptr, UseDefaultIID());
  }
};

CREATE_PMINTERFACE(SetImportPreferenceCmd, kSetImportPreferenceCmdImpl.Get());

}  // namespace host
