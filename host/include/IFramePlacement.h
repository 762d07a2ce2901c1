// How a page item takes placed content and how it places itself: the
// interface of frames (graphic and text frames, on a spread or anchored in a
// story) and of imported items waiting in the place gun.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "PMRect.h"
#include "UIDList.h"
#include "UIDRef.h"

class IHierarchy;
class ISpread;

// On kGraphicPageItemBoss and kTextFrameBoss. Bounds are in the coordinates
// of the spread the item is on. The operations keep this order: callers
// count them (the fifth, seventh, thirteenth and fourteenth decide a drop).
// Changes are undoable when made inside a command. Main thread only.
class VCHOST_API IFramePlacement : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IFRAMEPLACEMENT;

  // What GetFrameKind answers. The host makes no frames of other kinds
  // (unassigned frames, 0, and container frames, 4).
  enum FrameKind : int32 {
    kGraphicFrame = 1,  // shows one link's content (or nothing yet)
    kTextFrame = 2,     // shows a story
  };

  // 1. The item's bounds (IGeometry).
  virtual PMRect GetFrameBounds() const = 0;
  // 2. The spread the item is on (through its layer, or, for an item anchored
  // in a story, its text frame's); kInvalidUID for an item in the place gun.
  virtual UID GetSpread() const = 0;
  // 3. The spread layer the item is on; kInvalidUID when it is anchored in a
  // story or in the place gun.
  virtual UID GetSpreadLayer() const = 0;
  // 4. True while the item is loaded in its document's place gun and not placed.
  virtual bool16 IsInPlaceGun() const = 0;
  // 5. Whether placed content can go into this frame. `replacing` false: as it
  // is now, without removing anything (an empty graphic frame; a text frame,
  // where content goes in at an insertion point). `replacing` true: in place
  // of what it shows (any graphic frame; never a text frame, whose story a
  // place does not replace).
  virtual bool16 AcceptsContent(bool16 replacing) const = 0;
  // 6. The link whose content the item shows; kInvalidUID for a text frame
  // or an empty graphic frame.
  virtual UID GetContentLink() const = 0;
  // 7. True when the frame shows nothing: a graphic frame without a link, a
  // text frame whose story is empty.
  virtual bool16 IsEmpty() const = 0;
  // 8. The frame takes the content of `item` (a graphic item not on a
  // spread, as the place gun holds them): the item's link becomes this
  // frame's, the link this frame showed is deleted (and its resource when no
  // other link uses it), and `item` is deleted after leaving the place gun.
  // kFailure, nothing changed, when this is no graphic frame or `item` is no
  // unplaced graphic item of the same database.
  virtual ErrorCode TakeItem(const UIDRef& item) = 0;
  // 9. Places this item (one not on a spread, as the place gun holds them)
  // on spread layer `layer` of `parent`: with one point, or two equal ones,
  // its top-left corner goes there at its own size; with two different
  // points it takes the rectangle they span. `points` are in the spread's
  // coordinates. When `hitFrame` (the frame under the point, or null) lies on
  // `layer`, the item goes just in front of it, else on top of the layer.
  // The item stays listed in the place gun (IPlaceUtils::UnloadPlacedItems
  // takes it out). Appends the item to `placed`. kFailure, nothing changed,
  // when the item is on a spread already, `layer` is no spread layer of
  // `parent`, or `points` is empty.
  virtual ErrorCode PlaceItem(UIDList& placed, IFramePlacement* hitFrame, const UIDRef& layer,
                              const PMPointList& points, ISpread* parent) = 0;
  // 10. Removes what the frame shows: a graphic frame's link (and its
  // resource when no other link uses it); a text frame's text and the items
  // anchored in it. kSuccess also when there was nothing.
  virtual ErrorCode ClearContent() = 0;
  // 11. The story a text frame shows; kInvalidUID for a graphic frame.
  virtual UID GetStory() const = 0;
  // 12. Moves or resizes the item.
  virtual void SetFrameBounds(const PMRect& bounds) = 0;
  // 13. A FrameKind value.
  virtual int32 GetFrameKind() const = 0;
  // 14. True when this frame is not to receive a place made on `spread`:
  // `item` (a page item's hierarchy: this frame's own, or the group it is
  // in) or `spread` is missing, or the item is not on that spread.
  virtual bool16 IsPlacementVetoed(const IHierarchy* item, const ISpread* spread) const = 0;
};
