#include "layout/LayoutTree.h"

#include "IGeometry.h"
#include "IHierarchy.h"
#include "ILink.h"
#include "IPageItemLink.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

namespace host {

namespace {

// Makes `child` the last child of `parent`; false when either lacks a hierarchy.
bool Attach(IDataBase* document, UID parent, UID child) {
  InterfacePtr<IHierarchy> parentNode(document, parent, UseDefaultIID());
  InterfacePtr<IHierarchy> childNode(document, child, UseDefaultIID());
  if (!parentNode || !childNode) return false;
  childNode->SetParentUID(parent);
  parentNode->AddChild(child);
  return true;
}

// A new object of `boss` with `bounds`; kInvalidUID when it cannot be made.
UID NewWithBounds(IDataBase* document, ClassID boss, const PMRect& bounds) {
  UID uid = document->NewUID(boss);
  InterfacePtr<IGeometry> geometry(document, uid, UseDefaultIID());
  if (!geometry) return kInvalidUID;
  geometry->SetBounds(bounds);
  return uid;
}

}  // namespace

UID LayoutTree::EnsureFirstPage(IDataBase* document) {
  if (document == nullptr) return kInvalidUID;
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  if (!spreads) return kInvalidUID;
  if (spreads->GetSpreadCount() > 0) return FirstPage(document);
  UID spread = document->NewUID(kSpreadBoss);
  UID page = NewWithBounds(document, kPageBoss, kNewPageBounds);
  if (spread == kInvalidUID || page == kInvalidUID || !Attach(document, spread, page)) return kInvalidUID;
  spreads->InsertSpread(spread);
  return page;
}

UID LayoutTree::FirstPage(IDataBase* document) {
  if (document == nullptr) return kInvalidUID;
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  if (!spreads) return kInvalidUID;
  for (int32 index = 0; index < spreads->GetSpreadCount(); ++index) {
    InterfacePtr<IHierarchy> spread(document, spreads->GetNthSpreadUID(index), UseDefaultIID());
    if (spread && spread->GetChildCount() > 0) return spread->GetChildUID(0);
  }
  return kInvalidUID;
}

UID LayoutTree::NewGraphicPageItem(IDataBase* document, UID page, const PMRect& bounds, UID link) {
  if (document == nullptr || document->GetClass(page) != kPageBoss) return kInvalidUID;
  UID item = NewWithBounds(document, kGraphicPageItemBoss, bounds);
  InterfacePtr<IPageItemLink> itemLink(document, item, UseDefaultIID());
  InterfacePtr<ILink> linkObject(document, link, UseDefaultIID());
  if (!itemLink || !linkObject || !Attach(document, page, item)) return kInvalidUID;
  itemLink->SetLink(link);
  linkObject->SetObject(item);
  return item;
}

PMRect LayoutTree::PlacedItemBounds(const PMRect& pageBounds) {
  const double left = pageBounds.Left() + kPlacedItemMargin;
  const double top = pageBounds.Top() + kPlacedItemMargin;
  return PMRect(left, top, left + kPlacedItemSide, top + kPlacedItemSide);
}

UID LayoutTree::PageOfItem(IDataBase* document, UID pageItem) {
  InterfacePtr<IHierarchy> node(document, pageItem, UseDefaultIID());
  if (!node) return kInvalidUID;
  UID parent = node->GetParentUID();
  return document->GetClass(parent) == kPageBoss ? parent : kInvalidUID;
}

}  // namespace host
