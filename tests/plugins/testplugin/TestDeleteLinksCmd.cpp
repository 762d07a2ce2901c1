// Deletes the links of its item list (and with the last link its resource)
// inside the command, so that undo has deleted objects to bring back.
#include "Command.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "TestPlugInIDs.h"

namespace {

class TestDeleteLinksCmd : public Command {
 public:
  explicit TestDeleteLinksCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    IDataBase* database = GetTargetDataBase();
    InterfacePtr<ILinkManager> manager(database, database == nullptr ? kInvalidUID : database->GetRootUID(), UseDefaultIID());
    if (!manager) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    for (UID link : GetItemList()->UIDs()) {
      if (manager->DeleteLink(link) != kSuccess) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
  }
};

}  // namespace

CREATE_PMINTERFACE(TestDeleteLinksCmd, kTestDeleteLinksCmdImpl);
