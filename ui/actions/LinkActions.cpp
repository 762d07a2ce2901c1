/*
 * Finds the web page of a targeted asset link and has it opened, and collects link resources and
 * asks the host to check their state. CanOpenAssetPage and OpenAssetPage both read the address
 * through AssetPageOf and test it with IsWebAddress. Nothing is kept between calls, so each one
 * queries the host again.
 */
#include "actions/LinkActions.h"

#include <string>

#include "CPMUnknown.h"
#include "IActiveContext.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ILinkManager.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "LinkResourceQuery.h"
#include "UtilsBoss.h"
#include "actions/WebAddress.h"

namespace {

// Which resources the all-links query counts: the link manager's options 0x101.
constexpr uint32 kAllLinkResourcesOptions = 0x101;

// The page address of the first targeted resource when it is a Korvex asset; empty otherwise.
std::string AssetPageOf(const UIDList& targeted) {
  if (targeted.IsEmpty()) return {};
  InterfacePtr<ILinkResourceInfo> info(targeted.GetRef(0), UseDefaultIID());
  if (!info || !info->IsKorvexAsset()) return {};
  return info->GetUserURL();
}

}  // namespace

namespace LinkActions {

bool CanOpenAssetPage(const UIDList& targeted) {
  if (targeted.Length() != 1) return false;
  return IsWebAddress(AssetPageOf(targeted));
}

void OpenAssetPage(const UIDList& targeted) {
  const std::string page = AssetPageOf(targeted);
  // Tested again because nothing here makes the caller ask CanOpenAssetPage first. The length is
  // not tested: with three targets the first one's page opens.
  if (!IsWebAddress(page)) return;
  InterfacePtr<IVarnelConnectorFacade> facade(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
  if (facade) facade->OpenURLText(page);
}

UIDList AllLinkResources(IActiveContext* context) {
  IDocument* document = context == nullptr ? nullptr : context->GetContextDocument();
  IDataBase* database = document == nullptr ? nullptr : ::GetDataBase(document);
  // Made before the checks so that each early return gives an empty list, tied to the document's
  // database when there is one.
  UIDList resources(database);
  if (database == nullptr) return resources;
  InterfacePtr<ILinkManager> links(database, database->GetRootUID(), UseDefaultIID());
  if (!links) return resources;
  LinkResourceQuery query;
  query.SetOptions(kAllLinkResourcesOptions);
  links->QueryResources(query, resources);
  return resources;
}

bool UpdateStates(const UIDList& resources) {
  InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
  // False means only that the utilities are absent; the outcome of the check itself is not
  // reported.
  if (!utils) return false;
  utils->UpdateResourceStates(resources, kTrue);
  return true;
}

}  // namespace LinkActions
