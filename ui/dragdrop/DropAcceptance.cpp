#include "dragdrop/DropAcceptance.h"

#include "IVCProperties.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "actions/SessionObjects.h"
#include "dragdrop/DroppedURIText.h"

namespace DropAcceptance {

bool HTMLLinkingOn() {
  InterfacePtr<IVCProperties> properties = QuerySessionInterface<IVCProperties>();
  return properties && properties->GetHTMLLinking();
}

bool IsAcceptableText(const PMString& text) {
  InterfacePtr<IVarnelConnectorFacade> facade(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
  URI uri;
  if (!facade || !DroppedURIText(text.GetUTF8String(), uri)) return false;
  if (facade->IsKorvexAssetURI(uri)) return true;
  return HTMLLinkingOn() && facade->IsWebURI(uri);
}

}  // namespace DropAcceptance
