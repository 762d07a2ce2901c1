/*
 * Passes the text's URI to the model's facade for classification and reads the linking setting
 * afresh when needed, keeping no state.
 */
#include "dragdrop/DropAcceptance.h"

#include "IVCProperties.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "actions/SessionObjects.h"

namespace DropAcceptance {

bool HTMLLinkingOn() {
  InterfacePtr<IVCProperties> properties = QuerySessionInterface<IVCProperties>();
  return properties && properties->GetHTMLLinking();
}

bool IsAcceptableText(const PMString& text) {
  InterfacePtr<IVarnelConnectorFacade> facade(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
  if (!facade) return false;
  const URI uri(text.GetWideString());
  // Text holding a control character or a blank is no URI (URI::IsValid).
  if (!uri.IsValid()) return false;
  // Tested before the setting, so an asset URI passes even with HTML linking off; a web URI needs
  // both.
  if (facade->IsKorvexAssetURI(uri)) return true;
  return HTMLLinkingOn() && facade->IsWebURI(uri);
}

}  // namespace DropAcceptance
