// Gives each link of its item list the automatic-update value of its
// boolean data, undoably.
#include "Command.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "VarnelConnectorID.h"

// The item list holds link UIDs of one document. Undo and redo are the base
// class's, through the links' pre-dirty snapshots. Main thread only.
class LinkAutoUpdateCmd : public Command {
 public:
  explicit LinkAutoUpdateCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kRegularUndo); }

 protected:
  void SetUpTarget() override {
    database_ = GetItemList()->GetDataBase();
    if (database_ == nullptr) return;
    SetTarget(UIDRef(database_, database_->GetRootUID()));
  }

  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<ILinkManager> manager =
        database_ == nullptr ? InterfacePtr<ILinkManager>() : InterfacePtr<ILinkManager>(GetTargetRef(), UseDefaultIID());
    if (!manager) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    InterfacePtr<IBoolData> value(this, UseDefaultIID());
    const int32 autoUpdate = value && value->Get() ? 1 : 0;
    for (UID uid : GetItemList()->UIDs()) {
      InterfacePtr<ILink> link(manager->QueryLinkByUID(uid));
      if (!link) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
      link->SetAutoUpdate(autoUpdate);
    }
  }

  PMString* CreateName() override {
    auto* name = new PMString(GetItemList()->Length() >= 2 ? "kAutoUpdateLinks" : "kAutoUpdateLink");
    name->Translate();
    return name;
  }

 private:
  IDataBase* database_ = nullptr;  // not owned: the document of the item list
};

CREATE_PMINTERFACE(LinkAutoUpdateCmd, kLinkAutoUpdateCmdImpl);
