/*
 * Turns fetched content into a link and a page item, and supplies the preferred size for such
 * items. The link is made first, because a graphic frame takes it over on creation; for text, the
 * frame is built afterwards and its story becomes the link's object. The item has no parent yet:
 * the caller attaches it or loads it into the place gun.
 */
#include "layout/ImportedItem.h"

#include "LayoutIDs.h"
#include "ErrorUtils.h"
#include "PMString.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "IPlacedItemPrefs.h"
#include "IPreferenceRegistry.h"
#include "ISession.h"
#include "ITextFrame.h"
#include "InterfacePtr.h"
#include "layout/LayoutTree.h"

namespace host {

UID ImportedItem::Make(IDataBase* document, const ImportedContent& content, const PMRect& bounds, UID& link) {
  InterfacePtr<ILinkManager> links(document, document->GetRootUID(), UseDefaultIID());
  link = links ? links->CreateLink(content.resource) : kInvalidUID;
  UID item = kInvalidUID;
  if (link != kInvalidUID && content.isText) {
    item = LayoutTree::NewTextFrame(document, bounds, content.text);
    InterfacePtr<ITextFrame> frame(document, item, UseDefaultIID());
    InterfacePtr<ILink> linkData(document, link, UseDefaultIID());
    // LayoutTree::DeleteItem finds the link of imported text by this object, and removes it along
    // with the story.
    if (frame && linkData) linkData->SetObject(frame->GetStory());
  } else if (link != kInvalidUID) {
    item = LayoutTree::NewGraphicFrame(document, bounds, link);
  }
  // One check covers a missing link manager, a refused link and a failed frame.
  if (item == kInvalidUID) {
    const PMString message("the placed item could not be made");
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
  }
  return item;
}

double ImportedItem::ItemSide() {
  InterfacePtr<IPreferenceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<IPMUnknown> object(registry ? registry->QueryPreferenceObject(kPlacePrefsObjectID) : nullptr);
  InterfacePtr<IPlacedItemPrefs> prefs(object, UseDefaultIID());
  return prefs ? prefs->GetItemSide() : kPlacedItemSide;
}

}  // namespace host
