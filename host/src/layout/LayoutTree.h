// Building and walking a document's layout tree:
//
//   document root   ISpreadList (spreads), ILayerList (document layers),
//                   IPlaceGun (imported items not placed yet)
//   spread          ISpread (its pages), IHierarchy children: one spread
//                   layer per document layer, in the same order
//   page            IGeometry (bounds in the spread's coordinates)
//   spread layer    IHierarchy children: page items, back to front
//   page item       graphic frame (IPageItemLink), text frame (ITextFrame
//                   and its story) or group (IHierarchy children: members)
//   story           ITextModel; IHierarchy parent its text frame, children
//                   the items anchored in its text
//
// Nothing else knows the tree's shape. Walks are bounded, so a damaged
// document cannot make them loop. Main thread only.
#pragma once

#include <vector>

#include "IDataBase.h"
#include "PMRect.h"
#include "UIDList.h"
#include "WideString.h"

namespace host {

// The page size of a new spread: US Letter, portrait, in points.
inline constexpr PMRect kNewPageBounds{0, 0, 612, 792};
// Where the host's Place puts an item, from its page's left and top edge.
inline constexpr double kPlacedItemMargin = 36;
// The side of the square an imported item gets unless the session's
// IPlacedItemPrefs say otherwise: the headless host does not measure content.
inline constexpr double kPlacedItemSide = 144;
// The name of a document's first layer.
inline constexpr const char* kFirstLayerName = "Layer 1";

class LayoutTree {
 public:
  // Gives `document` (a database whose root carries ISpreadList and
  // ILayerList) its first layer and its first spread holding one page, when
  // it has none yet. Returns the first page; kInvalidUID when the objects
  // cannot be made.
  static UID EnsureFirstPage(IDataBase* document);
  // The first page of the first spread that has one; kInvalidUID when there is none.
  static UID FirstPage(IDataBase* document);
  // The spread at `index` of the document's spread list; kInvalidUID out of range.
  static UID NthSpread(IDataBase* document, int32 index);
  // -1 when `spread` is not in the document's spread list.
  static int32 SpreadIndex(IDataBase* document, UID spread);
  // A new spread at the end holding one page (kNewPageBounds) and a spread
  // layer for every document layer; kInvalidUID when it cannot be made.
  static UID NewSpread(IDataBase* document);
  // A new document layer on top named `name`, with its spread layer on every
  // spread; kInvalidUID when it cannot be made.
  static UID NewLayer(IDataBase* document, const WideString& name);
  // The spread layer of `spread` for the document's active layer.
  static UID TargetLayer(IDataBase* document, UID spread);

  // A new graphic frame with `bounds`, on no spread; when `link` is valid the
  // frame shows it (and the link's object is set to the frame).
  static UID NewGraphicFrame(IDataBase* document, const PMRect& bounds, UID link);
  // A new text frame with `bounds`, on no spread, with a story of its own
  // holding `text`.
  static UID NewTextFrame(IDataBase* document, const PMRect& bounds, const WideString& text);
  // Makes `item` (on nothing) a child of `parent` at `index` (-1: on top).
  static bool Attach(IDataBase* document, UID parent, UID item, int32 index = -1);
  // Takes `item` out of its parent's children; its parent becomes none.
  static void Detach(IDataBase* document, UID item);
  // Deletes `item` with everything it owns: its link (and the link's
  // resource when no other link uses it), a text frame's story and the items
  // anchored in it, a group's members. It leaves its parent and the place gun first.
  static void DeleteItem(IDataBase* document, UID item);
  // Deletes the links whose object is `object` (a story that shows the text
  // of a placed file).
  static void DeleteLinksOf(IDataBase* document, UID object);
  // Gives graphic frame `frame` the link `link` in place of the one it showed
  // (which is deleted, with its resource when unused); kInvalidUID clears it.
  static void SetFrameLink(IDataBase* document, UID frame, UID link);

  // The spread `item` is on (through its layer, its group, or the text frame
  // it is anchored in); kInvalidUID when it is on none.
  static UID SpreadOfItem(IDataBase* document, UID item);
  // The spread layer holding `item` or the group or text frame it is in;
  // kInvalidUID when it is on none.
  // (An item anchored in a story answers its text frame's layer.)
  static UID LayerOfItem(IDataBase* document, UID item);
  // The page `item` belongs to (ISpread::GetPageOfBounds of the item, or of
  // the text frame it is anchored in); kInvalidUID on the pasteboard or on no spread.
  static UID PageOfItem(IDataBase* document, UID item);
  // The items of `layer`, back to front.
  static std::vector<UID> ItemsOf(IDataBase* document, UID layer);
  // The children of any node with an IHierarchy.
  static std::vector<UID> Children(IDataBase* document, UID node);
  // True when `item` is anchored in a story, directly or inside something that is.
  static bool IsAnchored(IDataBase* document, UID item);
  // True for the classes of page items: graphic frames, text frames, groups.
  static bool IsPageItem(IDataBase* document, UID uid);

  // The bounds the host's Place gives an item of `side` on a page with `pageBounds`.
  static PMRect PlacedItemBounds(const PMRect& pageBounds, double side = kPlacedItemSide);

  // Rebuilds the tree of a document written before layers existed, whose
  // spreads held pages and whose pages held the page items: it gets its
  // first layer, each spread a spread layer holding the page items of its
  // pages (same order, same bounds), and the pages are kept as the spread's
  // pages. A document that has layers already is left alone.
  static void UpgradeToLayers(IDataBase* document);
};

}  // namespace host
