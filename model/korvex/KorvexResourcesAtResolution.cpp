/*
 * Asks the document's link manager for the resources its scheme query matches, then keeps those
 * whose own info object describes an asset at the wanted resolution.
 */
#include "korvex/KorvexResourcesAtResolution.h"

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "LinkResourceQuery.h"

UIDList KorvexResourcesAtResolution(IDataBase* document, int32 resolution) {
  UIDList kept(document);
  if (document == nullptr) return kept;
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  if (!manager) return kept;
  LinkResourceQuery query;
  query.SetScheme(WideString("http"));
  query.SetScheme(WideString("https"));
  UIDList found(document);
  manager->QueryResources(query, found);
  for (UID uid : found.UIDs()) {
    InterfacePtr<ILinkResource> resource(manager->QueryResourceByUID(uid));
    InterfacePtr<ILinkResourceInfo> info(document, uid, UseDefaultIID());
    // Workflow files carry a high resolution too, so the resolution alone would not single out
    // assets.
    if (resource && info && info->IsKorvexAsset() && info->GetResolution() == resolution) kept.Append(uid);
  }
  return kept;
}
