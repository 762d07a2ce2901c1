/*
 * Builds, changes and searches a document's layout tree, where spreads hold spread layers, layers
 * hold page items and groups hold their members. Parents and children are recorded at both ends in
 * IHierarchy, and Attach and Detach change the two together. Pages and stories differ: they name a
 * parent, but are reached through ISpread and ITextFrame and not through the parent's child list.
 * Nothing is kept between calls, as all state lives in the document. New frames start without a
 * parent, so the caller has to attach them or load them into the place gun.
 */
#include "layout/LayoutTree.h"

#include <algorithm>

#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "IPageItemLink.h"
#include "IPlaceGun.h"
#include "ISpread.h"
#include "ISpreadLayer.h"
#include "ISpreadList.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"

namespace host {

namespace {

// No walk up or down the tree goes deeper: documents nest far less, and a
// damaged one whose parents loop must not hang the host.
constexpr int32 kMaximumDepth = 64;

UID Root(IDataBase* document) { return document == nullptr ? kInvalidUID : document->GetRootUID(); }

// An object without a hierarchy counts as having no parent, which ends the upward walks below.
UID ParentOf(IDataBase* document, UID uid) {
  if (document == nullptr) return kInvalidUID;
  InterfacePtr<IHierarchy> node(document, uid, UseDefaultIID());
  return node ? node->GetParentUID() : kInvalidUID;
}

// A new object of `boss` with `bounds`; kInvalidUID when it cannot be made.
UID NewWithBounds(IDataBase* document, ClassID boss, const PMRect& bounds) {
  UID uid = document->NewUID(boss);
  InterfacePtr<IGeometry> geometry(document, uid, UseDefaultIID());
  if (!geometry) return kInvalidUID;
  geometry->SetBounds(bounds);
  return uid;
}

// A spread layer of `spread` for document layer `layer`, on top of the others.
UID NewSpreadLayer(IDataBase* document, UID spread, UID layer) {
  UID spreadLayer = document->NewUID(kSpreadLayerBoss);
  InterfacePtr<ISpreadLayer> data(document, spreadLayer, UseDefaultIID());
  if (!data) return kInvalidUID;
  data->SetDocumentLayer(layer);
  // The layer is bound to its document layer before it joins the spread, and a failed attach is
  // reported like a failed creation.
  return LayoutTree::Attach(document, spread, spreadLayer) ? spreadLayer : kInvalidUID;
}

// The item whose bounds tell where `item` is: the text frame of the story an
// item is anchored in, else the item itself.
UID PlacedAncestor(IDataBase* document, UID item) {
  UID placed = item;
  UID node = item;
  for (int32 depth = 0; depth < kMaximumDepth && node != kInvalidUID; ++depth) {
    // The walk goes on after the first story, so the outermost frame wins: for an item anchored in
    // frame B, itself anchored in frame C, the result is C.
    if (document->GetClass(node) == kStoryBoss) placed = ParentOf(document, node);
    if (document->GetClass(node) == kSpreadLayerBoss) break;
    node = ParentOf(document, node);
  }
  return placed;
}

}  // namespace

// An object does not list its links, so all links of the document are looked through. They are
// collected first, which keeps the loop apart from the manager's own list while links are deleted.
void LayoutTree::DeleteLinksOf(IDataBase* document, UID object) {
  InterfacePtr<ILinkManager> links(document, Root(document), UseDefaultIID());
  if (!links) return;
  UIDList all(document);
  links->GetLinks(all);
  for (UID link : all.UIDs()) {
    InterfacePtr<ILink> data(document, link, UseDefaultIID());
    if (data && data->GetObject() == object) links->DeleteLink(link);
  }
}

namespace {

void DeleteItemAt(IDataBase* document, UID item, int32 depth) {
  // The validity test lets a repeated or stale UID pass without effect, and the depth limit ends a
  // deletion that runs through looping children.
  if (depth > kMaximumDepth || !document->IsValidUID(item) || item == Root(document)) return;
  InterfacePtr<IPlaceGun> gun(document, Root(document), UseDefaultIID());
  // The place gun may still hold the item and would otherwise keep the UID of a deleted object.
  if (gun) gun->UnloadItem(item);
  LayoutTree::Detach(document, item);
  const ClassID kind = document->GetClass(item);
  if (kind == kGraphicPageItemBoss) {
    // Clearing the link also deletes it through the link manager. A caller that wants to keep the
    // link has to take it off the item first, as GraphicFramePlacementImpl::TakeItem does.
    LayoutTree::SetFrameLink(document, item, kInvalidUID);
  } else if (kind == kTextFrameBoss) {
    InterfacePtr<ITextFrame> frame(document, item, UseDefaultIID());
    const UID story = frame ? frame->GetStory() : kInvalidUID;
    if (document->GetClass(story) == kStoryBoss) {
      // Each call detaches its item from the story, so the loop relies on Children returning a
      // copy.
      for (UID anchored : LayoutTree::Children(document, story)) DeleteItemAt(document, anchored, depth + 1);
      // Links of imported text have the story as their object, so they are removed while that UID
      // is still in use.
      LayoutTree::DeleteLinksOf(document, story);
      document->DeleteUID(story);
    }
  } else if (kind == kGroupItemBoss) {
    for (UID member : LayoutTree::Children(document, item)) DeleteItemAt(document, member, depth + 1);
  }
  document->DeleteUID(item);
}

}  // namespace

UID LayoutTree::EnsureFirstPage(IDataBase* document) {
  InterfacePtr<ISpreadList> spreads(document, Root(document), UseDefaultIID());
  InterfacePtr<ILayerList> layers(document, Root(document), UseDefaultIID());
  if (!spreads || !layers) return kInvalidUID;
  // NewLayer adds a spread layer to the existing spreads and NewSpread makes one for each existing
  // layer, so a document that has only one of the two is completed correctly.
  if (layers->GetLayerCount() == 0 && NewLayer(document, WideString(kFirstLayerName)) == kInvalidUID) return kInvalidUID;
  if (spreads->GetSpreadCount() == 0 && NewSpread(document) == kInvalidUID) return kInvalidUID;
  return FirstPage(document);
}

UID LayoutTree::FirstPage(IDataBase* document) {
  InterfacePtr<ISpreadList> spreads(document, Root(document), UseDefaultIID());
  for (int32 index = 0; spreads && index < spreads->GetSpreadCount(); ++index) {
    InterfacePtr<ISpread> spread(document, spreads->GetNthSpreadUID(index), UseDefaultIID());
    // Spreads without pages are skipped, so the result can come from a later spread.
    if (spread && spread->GetPageCount() > 0) return spread->GetNthPage(0);
  }
  return kInvalidUID;
}

UID LayoutTree::NthSpread(IDataBase* document, int32 index) {
  InterfacePtr<ISpreadList> spreads(document, Root(document), UseDefaultIID());
  return spreads ? spreads->GetNthSpreadUID(index) : kInvalidUID;
}

int32 LayoutTree::SpreadIndex(IDataBase* document, UID spread) {
  InterfacePtr<ISpreadList> spreads(document, Root(document), UseDefaultIID());
  for (int32 index = 0; spreads && index < spreads->GetSpreadCount(); ++index) {
    // LayoutControlDataImpl uses the -1 below to notice that its current spread is gone.
    if (spreads->GetNthSpreadUID(index) == spread) return index;
  }
  return -1;
}

UID LayoutTree::NewSpread(IDataBase* document) {
  InterfacePtr<ISpreadList> spreads(document, Root(document), UseDefaultIID());
  InterfacePtr<ILayerList> layers(document, Root(document), UseDefaultIID());
  if (!spreads || !layers) return kInvalidUID;
  const UID spread = document->NewUID(kSpreadBoss);
  InterfacePtr<ISpread> pages(document, spread, UseDefaultIID());
  const UID page = NewWithBounds(document, kPageBoss, kNewPageBounds);
  InterfacePtr<IHierarchy> pageNode(document, page, UseDefaultIID());
  if (!pages || !pageNode) return kInvalidUID;
  pages->InsertPage(page);
  // The page names the spread as its parent but is not added to the spread's children, which are
  // its layers. Upward walks from a page still reach the spread.
  pageNode->SetParentUID(spread);
  for (int32 index = 0; index < layers->GetLayerCount(); ++index) {
    if (NewSpreadLayer(document, spread, layers->GetNthLayer(index)) == kInvalidUID) return kInvalidUID;
  }
  // Listed last, so a failure above never leaves a half-built spread in the spread list.
  spreads->InsertSpread(spread);
  return spread;
}

UID LayoutTree::NewLayer(IDataBase* document, const WideString& name) {
  InterfacePtr<ISpreadList> spreads(document, Root(document), UseDefaultIID());
  InterfacePtr<ILayerList> layers(document, Root(document), UseDefaultIID());
  if (!spreads || !layers) return kInvalidUID;
  const UID layer = document->NewUID(kDocumentLayerBoss);
  InterfacePtr<IDocumentLayer> data(document, layer, UseDefaultIID());
  if (!data) return kInvalidUID;
  data->SetName(name);
  layers->InsertLayer(layer);
  for (int32 index = 0; index < spreads->GetSpreadCount(); ++index) {
    // Existing spreads get their layer here, keeping one spread layer per document layer on each
    // spread, which TargetLayer relies on.
    if (NewSpreadLayer(document, spreads->GetNthSpreadUID(index), layer) == kInvalidUID) return kInvalidUID;
  }
  return layer;
}

UID LayoutTree::TargetLayer(IDataBase* document, UID spread) {
  InterfacePtr<ILayerList> layers(document, Root(document), UseDefaultIID());
  InterfacePtr<ISpread> data(document, spread, UseDefaultIID());
  if (!layers || !data) return kInvalidUID;
  // The active layer belongs to the document; what is returned is this spread's own layer for it.
  return data->GetSpreadLayer(layers->GetActiveLayer());
}

UID LayoutTree::NewGraphicFrame(IDataBase* document, const PMRect& bounds, UID link) {
  if (document == nullptr) return kInvalidUID;
  const UID frame = NewWithBounds(document, kGraphicPageItemBoss, bounds);
  if (frame == kInvalidUID) return kInvalidUID;
  if (link != kInvalidUID) SetFrameLink(document, frame, link);
  return frame;
}

UID LayoutTree::NewTextFrame(IDataBase* document, const PMRect& bounds, const WideString& text) {
  if (document == nullptr) return kInvalidUID;
  const UID frame = NewWithBounds(document, kTextFrameBoss, bounds);
  const UID story = document->NewUID(kStoryBoss);
  InterfacePtr<ITextFrame> frameData(document, frame, UseDefaultIID());
  InterfacePtr<ITextModel> model(document, story, UseDefaultIID());
  InterfacePtr<IHierarchy> storyNode(document, story, UseDefaultIID());
  if (!frameData || !model || !storyNode) return kInvalidUID;
  frameData->SetStory(story);
  // The frame does not list the story as a child. Walks up from an anchored item pass through the
  // story to the frame, while DeleteItemAt gets from the frame to the story through ITextFrame.
  storyNode->SetParentUID(frame);
  if (model->InsertText(0, text) != kSuccess) return kInvalidUID;
  return frame;
}

bool LayoutTree::Attach(IDataBase* document, UID parent, UID item, int32 index) {
  InterfacePtr<IHierarchy> parentNode(document, parent, UseDefaultIID());
  InterfacePtr<IHierarchy> itemNode(document, item, UseDefaultIID());
  if (!parentNode || !itemNode || parent == item) return false;
  // An item must not stay listed under two parents. When it moves within one parent, the index
  // counts after removal: moving A to index 2 in A, B, C leaves B, C and then gives B, C, A.
  if (itemNode->GetParentUID() != kInvalidUID) Detach(document, item);
  itemNode->SetParentUID(parent);
  parentNode->AddChild(item, index);
  return true;
}

void LayoutTree::Detach(IDataBase* document, UID item) {
  InterfacePtr<IHierarchy> itemNode(document, item, UseDefaultIID());
  if (!itemNode) return;
  InterfacePtr<IHierarchy> parentNode(document, itemNode->GetParentUID(), UseDefaultIID());
  if (parentNode) parentNode->RemoveChild(item);
  // Cleared even if the old parent is gone or did not list the item, so Attach can start afresh.
  itemNode->SetParentUID(kInvalidUID);
}

void LayoutTree::DeleteItem(IDataBase* document, UID item) {
  // Pages, spreads, layers and stories are refused here; a story goes only together with its text
  // frame.
  if (document != nullptr && IsPageItem(document, item)) DeleteItemAt(document, item, 0);
}

void LayoutTree::SetFrameLink(IDataBase* document, UID frame, UID link) {
  InterfacePtr<IPageItemLink> frameLink(document, frame, UseDefaultIID());
  // Setting the same link again has to stop here, since the code below would delete it as the old
  // one.
  if (!frameLink || frameLink->GetLink() == link) return;
  const UID old = frameLink->GetLink();
  // The frame gets its new link before the old one is deleted, so it does not point to a deleted
  // link in between.
  frameLink->SetLink(link);
  InterfacePtr<ILinkManager> links(document, Root(document), UseDefaultIID());
  if (old != kInvalidUID && links) links->DeleteLink(old);
  InterfacePtr<ILink> data(document, link, UseDefaultIID());
  // The link's object is the way back to its frame, and DeleteLinksOf matches on it.
  if (data) data->SetObject(frame);
}

UID LayoutTree::SpreadOfItem(IDataBase* document, UID item) {
  if (document == nullptr) return kInvalidUID;
  UID node = item;
  // Starts at the item itself, so a spread yields its own UID. An item with no parent, such as one
  // waiting in the place gun, yields kInvalidUID, which ImportAndLoadPlaceGunCmd takes to mean not
  // placed.
  for (int32 depth = 0; depth < kMaximumDepth && node != kInvalidUID; ++depth) {
    if (document->GetClass(node) == kSpreadBoss) return node;
    node = ParentOf(document, node);
  }
  return kInvalidUID;
}

UID LayoutTree::LayerOfItem(IDataBase* document, UID item) {
  if (document == nullptr) return kInvalidUID;
  // Starts at the parent, unlike SpreadOfItem, so a spread layer passed in is not reported as its
  // own layer.
  UID node = ParentOf(document, item);
  for (int32 depth = 0; depth < kMaximumDepth && node != kInvalidUID; ++depth) {
    if (document->GetClass(node) == kSpreadLayerBoss) return node;
    node = ParentOf(document, node);
  }
  return kInvalidUID;
}

UID LayoutTree::PageOfItem(IDataBase* document, UID item) {
  if (document == nullptr) return kInvalidUID;
  InterfacePtr<ISpread> spread(document, SpreadOfItem(document, item), UseDefaultIID());
  // An anchored item is judged by the bounds of the outermost text frame around it, not by its
  // own.
  InterfacePtr<IGeometry> geometry(document, PlacedAncestor(document, item), UseDefaultIID());
  if (!spread || !geometry) return kInvalidUID;
  return spread->GetPageOfBounds(geometry->GetBounds());
}

std::vector<UID> LayoutTree::ItemsOf(IDataBase* document, UID layer) {
  if (document == nullptr || document->GetClass(layer) != kSpreadLayerBoss) return {};
  return Children(document, layer);
}

std::vector<UID> LayoutTree::Children(IDataBase* document, UID node) {
  // The list is a copy, so callers may attach, detach or delete children while they go through it.
  std::vector<UID> children;
  InterfacePtr<IHierarchy> hierarchy(document, node, UseDefaultIID());
  for (int32 index = 0; hierarchy && index < hierarchy->GetChildCount(); ++index) {
    children.push_back(hierarchy->GetChildUID(index));
  }
  return children;
}

bool LayoutTree::IsAnchored(IDataBase* document, UID item) {
  if (document == nullptr) return false;
  UID node = ParentOf(document, item);
  for (int32 depth = 0; depth < kMaximumDepth && node != kInvalidUID; ++depth) {
    const ClassID kind = document->GetClass(node);
    // Whichever comes first on the way up decides. A member of an anchored group counts as
    // anchored too, because the walk passes through the group to the story.
    if (kind == kStoryBoss) return true;
    if (kind == kSpreadLayerBoss) return false;
    node = ParentOf(document, node);
  }
  return false;
}

bool LayoutTree::IsPageItem(IDataBase* document, UID uid) {
  if (document == nullptr) return false;
  const ClassID kind = document->GetClass(uid);
  return kind == kGraphicPageItemBoss || kind == kTextFrameBoss || kind == kGroupItemBoss;
}

PMRect LayoutTree::PlacedItemBounds(const PMRect& pageBounds, double side) {
  // The square hangs from the page's top left corner, moved in by the margin, and is not clipped:
  // a side longer than the page reaches past its edges.
  const double left = pageBounds.Left() + kPlacedItemMargin;
  const double top = pageBounds.Top() + kPlacedItemMargin;
  return PMRect(left, top, left + side, top + side);
}

void LayoutTree::UpgradeToLayers(IDataBase* document) {
  InterfacePtr<ISpreadList> spreads(document, Root(document), UseDefaultIID());
  InterfacePtr<ILayerList> layers(document, Root(document), UseDefaultIID());
  // A document that already has a layer is left alone, so calling this again changes nothing.
  if (!spreads || !layers || layers->GetLayerCount() > 0) return;
  const UID layer = document->NewUID(kDocumentLayerBoss);
  InterfacePtr<IDocumentLayer> layerData(document, layer, UseDefaultIID());
  if (!layerData) return;
  layerData->SetName(WideString(kFirstLayerName));
  layers->InsertLayer(layer);
  for (int32 index = 0; index < spreads->GetSpreadCount(); ++index) {
    const UID spread = spreads->GetNthSpreadUID(index);
    InterfacePtr<IHierarchy> spreadNode(document, spread, UseDefaultIID());
    InterfacePtr<ISpread> spreadData(document, spread, UseDefaultIID());
    if (!spreadNode || !spreadData) continue;
    std::vector<UID> items;
    for (UID page : Children(document, spread)) {
      // Pages leave the spread's children, which from now on are its layers, and go into the
      // ISpread page list, the same shape NewSpread builds.
      spreadNode->RemoveChild(page);
      if (document->GetClass(page) != kPageBoss) continue;
      spreadData->InsertPage(page);
      InterfacePtr<IHierarchy> pageNode(document, page, UseDefaultIID());
      for (UID item : Children(document, page)) {
        pageNode->RemoveChild(item);
        // An item listed under several pages is taken once, at its first place, so the items keep
        // their order from page to page.
        if (IsPageItem(document, item) && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
      }
    }
    const UID spreadLayer = NewSpreadLayer(document, spread, layer);
    for (UID item : items) {
      InterfacePtr<IHierarchy> itemNode(document, item, UseDefaultIID());
      // The page has already dropped the item, but the item still names the page. Clearing that
      // lets Attach go ahead without a needless Detach.
      if (itemNode) itemNode->SetParentUID(kInvalidUID);
      Attach(document, spreadLayer, item);
    }
  }
}

}  // namespace host
