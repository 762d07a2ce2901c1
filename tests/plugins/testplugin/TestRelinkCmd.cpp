// A stand-in for the host's link commands (relink, update): a link command
// that, like a relink, leaves each link of its item list without automatic
// update, and deletes one of them when its ITestValue names it. With the
// value kTestRelinkWithInnerCommand it processes, inside, a second one on the
// session data (a database that is no document), as a relink of a placed
// file may run link commands elsewhere.
#include <vector>

#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ISession.h"
#include "ITestValue.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "TestPlugInIDs.h"

namespace {

class TestRelinkCmd : public Command {
 public:
  explicit TestRelinkCmd(IPMUnknown* boss) : Command(boss) { SetLinkCommand(kTrue); }

 protected:
  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess || GetItemList()->IsEmpty()) return;
    IDataBase* database = GetTargetDataBase();
    InterfacePtr<ILinkManager> manager(database, database == nullptr ? kInvalidUID : database->GetRootUID(), UseDefaultIID());
    InterfacePtr<ITestValue> deleted(this, UseDefaultIID());
    if (!manager || !deleted) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    const std::vector<UID>& links = GetItemList()->UIDs();
    for (UID uid : links) {
      InterfacePtr<ILink> link(manager->QueryLinkByUID(uid));
      if (!link) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
      link->SetAutoUpdate(0);
    }
    const int32 number = deleted->Get();
    if (number == kTestFailingValue) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    if (number == kTestRelinkWithInnerCommand) {
      ProcessInnerCommand();
      return;
    }
    if (number >= 1 && number <= static_cast<int32>(links.size()) &&
        manager->DeleteLink(links[static_cast<std::size_t>(number - 1)]) != kSuccess)
      ErrorUtils::PMSetGlobalErrorCode(kFailure);
  }

 private:
  static void ProcessInnerCommand() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<ICommand> inner(CmdUtils::CreateCommand(kTestRelinkCmdBoss));
    if (session == nullptr || !inner) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    inner->SetItemList(UIDList(session->GetSessionDataBase()));
    CmdUtils::ProcessCommand(inner.get());
  }
};

}  // namespace

CREATE_PMINTERFACE(TestRelinkCmd, kTestRelinkCmdImpl);
