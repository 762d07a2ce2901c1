// The host's IImportProvider on the utilities boss: the Place of a URI.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IImportProvider.h"
#include "ILinkManager.h"
#include "ILinkResourceFactory.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "LinkResourceFactories.h"
#include "PlugIn.h"
#include "layout/PlaceItemCmd.h"
#include "session/Session.h"

namespace host {

// Stateless: every import is one PlaceItemCmd. The replace flag acts on a
// text selection; the user-interface level, the placement flags and the
// options have nothing to act on in the headless host (no dialogs, one way
// to place) and are accepted as they are. Main thread only.
class ImportProviderImpl : public CPMUnknown<IImportProvider> {
 public:
  explicit ImportProviderImpl(IPMUnknown* boss) : CPMUnknown<IImportProvider>(boss) {}

  bool16 CanImportNow(IDataBase* database) const override {
    Session* session = Session::Current();
    if (database == nullptr || session == nullptr || session->FindDatabase(database) == nullptr) return kFalse;
    InterfacePtr<ILinkManager> links(database, database->GetRootUID(), UseDefaultIID());
    InterfacePtr<ISpreadList> spreads(database, database->GetRootUID(), UseDefaultIID());
    return links && spreads ? kTrue : kFalse;
  }

  bool16 ImportURI(const URI& uri, IDataBase* database, bool16 replace, int32 uiLevel, int16 placementFlag1,
                   int16 placementFlag2, int32 options) override {
    Placed placed;
    return ImportURIAndReport(uri, database, replace, uiLevel, placementFlag1, placementFlag2, options, placed);
  }

  bool16 ImportURIAndReport(const URI& uri, IDataBase* database, bool16 replace, int32, int16, int16, int32,
                            Placed& placed) override {
    if (!CanImportNow(database) || !HasFactory(uri)) return kFalse;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kPlaceItemCmdBoss));
    if (!command) return kFalse;
    auto* place = static_cast<PlaceItemCmd*>(command.get());
    place->SetPlace(database, uri, replace);
    if (CmdUtils::ProcessCommand(command) == kSuccess) placed = place->GetPlaced();
    return kTrue;
  }

 private:
  static bool HasFactory(const URI& uri) {
    InterfacePtr<ILinkResourceFactory> factory(LinkResourceFactories::QueryFactory(uri));
    return static_cast<bool>(factory);
  }
};

CREATE_PMINTERFACE(ImportProviderImpl, kImportProviderImpl.Get());

}  // namespace host
