/*
 * Chooses between the link under the context menu and the selected links, asking the host for both
 * on each call.
 */
#include "actions/TargetedLinkResources.h"

#include "ILinksUIUtils.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

UIDList TargetedLinkResources(IActiveContext* context) {
  InterfacePtr<ILinksUIUtils> utils(UtilsBoss::QueryUtils<ILinksUIUtils>());
  if (!utils) return UIDList();
  const UIDRef designated = utils->GetContextLinkResource(context);
  UIDList selected;
  utils->GetSelectedLinkResources(selected, ILinksUIUtils::kSelectedResources);
  if (!designated.IsValid()) return selected;
  // A UID identifies an object only within its database, so both must match.
  if (designated.GetDataBase() == selected.GetDataBase() && selected.Contains(designated.GetUID())) return selected;
  return UIDList(designated);
}
