// Keeps links automatic: a link that had automatic update before a link
// command and lost it during the command gets it back.
#include "CResponder.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ILink.h"
#include "ILinkCommandSignalData.h"
#include "ISignalMgr.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "korvex/AutoUpdateLinkList.h"

namespace {

bool IsAutomatic(IDataBase* database, UID uid) {
  InterfacePtr<ILink> link(database, uid, UseDefaultIID());
  return link && link->GetAutoUpdate() == 1;
}

void Remember(const ICommand& command, IDataBase* database) {
  std::vector<UIDRef>& remembered = AutoUpdateLinkList::OfThisThread();
  remembered.clear();
  for (UID uid : command.GetItemList()->UIDs()) {
    if (IsAutomatic(database, uid)) remembered.emplace_back(database, uid);
  }
}

// Takes the list out of this thread's storage first: the commands started
// here may be link commands themselves, whose before-signal refills it. The
// list is left empty once the command is done, so no later command's
// after-signal can find links of an earlier command in it (a link set to
// manual since then would be made automatic again).
void Restore(IDataBase* database) {
  const std::vector<UIDRef> remembered = std::move(AutoUpdateLinkList::OfThisThread());
  AutoUpdateLinkList::OfThisThread().clear();
  InterfacePtr<IVarnelConnectorFacade> facade(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
  if (!facade) return;
  for (const UIDRef& link : remembered) {
    // Only links of the document the command worked on, and only those it did not delete.
    if (link.GetDataBase() != database || !database->IsValidUID(link.GetUID())) continue;
    InterfacePtr<ILink> found(link, UseDefaultIID());
    if (found && found->GetAutoUpdate() != 1) facade->SetLinkAutoUpdate(link, true);
  }
}

}  // namespace

// Created by the host for each signal; what must last from the before-signal
// to the after-signal lives in the thread's AutoUpdateLinkList. Runs on the
// thread that processes the command.
class LinkAutoUpdateResponder : public CResponder {
 public:
  explicit LinkAutoUpdateResponder(IPMUnknown* boss) : CResponder(boss) {}

  void Respond(ISignalMgr* signal) override {
    if (signal == nullptr) return;
    const ServiceID service = signal->GetServiceID();
    if (service != kBeforeLinkCommandSignalService && service != kAfterLinkCommandSignalService) return;
    InterfacePtr<ILinkCommandSignalData> data(signal, UseDefaultIID());
    if (!data || data->GetCommand() == nullptr) return;
    IDataBase* database = data->GetDataBase();
    if (database == nullptr) return;
    InterfacePtr<IDocument> document(database, database->GetRootUID(), UseDefaultIID());
    if (!document) return;
    if (service == kBeforeLinkCommandSignalService) return Remember(*data->GetCommand(), database);
    Restore(database);
  }
};

CREATE_PMINTERFACE(LinkAutoUpdateResponder, kLinkAutoUpdateResponderImpl);
