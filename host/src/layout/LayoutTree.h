// Building and walking a document's layout tree: document → spreads → pages
// → page items. Main thread only.
#pragma once

#include "IDataBase.h"
#include "PMRect.h"

namespace host {

// The page size of a new document: US Letter, portrait, in points.
inline constexpr PMRect kNewPageBounds{0, 0, 612, 792};
// Where a placed item goes, from its page's left and top edge, and its size:
// the headless host does not measure the content, so every placed item gets
// this frame.
inline constexpr double kPlacedItemMargin = 36;
inline constexpr double kPlacedItemSide = 144;

class LayoutTree {
 public:
  // Gives `document` (a database whose root carries ISpreadList) its first
  // spread holding one page, when it has no spread yet. Returns the first
  // page; kInvalidUID when the objects cannot be made.
  static UID EnsureFirstPage(IDataBase* document);
  // The first page of the first spread; kInvalidUID when there is none.
  static UID FirstPage(IDataBase* document);
  // A new graphic page item on `page` with `bounds` that shows `link` (and
  // the link's object set to it); kInvalidUID when it cannot be made.
  static UID NewGraphicPageItem(IDataBase* document, UID page, const PMRect& bounds, UID link);
  // The bounds a placed item gets on a page with `pageBounds`.
  static PMRect PlacedItemBounds(const PMRect& pageBounds);
  // The page `pageItem` is on; kInvalidUID when it is not on one.
  static UID PageOfItem(IDataBase* document, UID pageItem);
};

}  // namespace host
