// A spread: pages side by side, with one spread layer per document layer,
// lying on the pasteboard below the spreads before it.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMRect.h"

// On kSpreadBoss. The spread's own coordinates are points with the origin at
// the top-left corner of its first page; its pages and page items give their
// bounds in them. Its IHierarchy children are its spread layers (bottom
// first); its pages are listed here, each with the spread as its IHierarchy
// parent. It is also the placement parent of items placed on it
// (IFramePlacement::PlaceItem). Persistent; changes are undoable. Main
// thread only.
class VCHOST_API ISpread : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISPREAD;

  virtual int32 GetPageCount() const = 0;
  // kInvalidUID when `index` is out of range.
  virtual UID GetNthPage(int32 index) const = 0;
  // Inserts a page (an object of kPageBoss of the same database) at `index`
  // (clamped; -1 appends). The caller sets its bounds and parent.
  virtual void InsertPage(UID page, int32 index = -1) = 0;

  // The union of the pages' bounds, in the spread's coordinates; empty for a
  // spread without pages.
  virtual PMRect GetBounds() const = 0;
  // The page whose bounds contain `point` (spread coordinates, edges
  // included); kInvalidUID on the pasteboard.
  virtual UID GetPageAt(const PMPoint& point) const = 0;
  // The page an item with `bounds` belongs to: the one holding its centre,
  // else the one it overlaps most; kInvalidUID when it lies wholly on the
  // pasteboard.
  virtual UID GetPageOfBounds(const PMRect& bounds) const = 0;
  // The spread layer of document layer `layer`; kInvalidUID when there is none.
  virtual UID GetSpreadLayer(UID layer) const = 0;
  // Where the spread's origin lies on the pasteboard: spreads are stacked
  // from the top, each kSpreadGap below the one before it.
  virtual PMPoint GetPasteboardOrigin() const = 0;
  // The part of the pasteboard that belongs to this spread, in its own
  // coordinates: its bounds widened by kPasteboardMargin left and right and
  // by half the gap to its neighbours above and below (kPasteboardMargin
  // above the first and below the last spread).
  virtual PMRect GetPasteboardBounds() const = 0;

  // The pasteboard's measures, in points.
  static constexpr double kSpreadGap = 72;
  static constexpr double kPasteboardMargin = 288;
};
