/*
 * Turns the record of what a drop put into a document into a list of where those things are now.
 * PlacementsOf hands each reported entry to PlacedItems, which looks the object up afresh and
 * leaves out whatever has gone, changed or cannot be reached. Finding a place means climbing from
 * parent to parent until a spread, a findable text frame or the place gun is met. Page items and
 * filled frames share one map keyed by UID, so the first entry for an item stands, while inserted
 * texts are kept apart because one frame may have several.
 */
#include "LayoutPlacements.h"

#include <map>

#include "CommandText.h"
#include "IDataBase.h"
#include "IFramePlacement.h"
#include "ISpread.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "LayoutText.h"

namespace vchost_app {
namespace {

// Where a page item is now, as a walk over the whole layout finds it: on a
// spread (on a layer of a spread, inside groups), anchored in the story of a
// text frame that is itself found, or in the place gun.
struct Location {
  enum class Where { kNone, kSpread, kStory, kPlaceGun };
  Where where = Where::kNone;
  int32 spread = 0;             // kSpread
  UID textFrame = kInvalidUID;  // kStory
  int32 position = -1;          // kStory
};

// Climbs from the item and recurses once per level of anchoring. For a picture anchored in a text
// frame on spread 2, the parent is a story, the story's parent is the frame, and the recursive
// call finds that frame on the spread; the picture is then kStory with that frame. The depth limit
// makes a chain that is too deep or circular end as kNone.
Location LocationOf(IDataBase* document, UID item, int depth = 0) {
  Location location;
  if (depth > kDeepestLayoutNesting || !document->IsValidUID(item)) return location;
  InterfacePtr<IFramePlacement> placement(document, item, UseDefaultIID());
  if (!placement) return location;
  UID parent = ParentOf(document, item);
  if (parent == kInvalidUID) {
    // A frame without a parent is either loaded in the place gun or belongs to nothing, and the
    // second case stays kNone.
    if (placement->IsInPlaceGun()) location.where = Location::Where::kPlaceGun;
    return location;
  }
  InterfacePtr<ITextModel> story(document, parent, UseDefaultIID());
  if (story) {
    const UID frame = ParentOf(document, parent);
    // The anchored item counts as found only if its frame is. Otherwise the story may still exist
    // while nothing in the layout shows it.
    if (LocationOf(document, frame, depth + 1).where == Location::Where::kNone) return location;
    location.where = Location::Where::kStory;
    location.textFrame = frame;
    location.position = story->GetAnchorPosition(item);
    return location;
  }
  // Up through groups to a layer of a spread.
  for (int step = 0; step < kDeepestLayoutNesting && parent != kInvalidUID; ++step) {
    // Each round looks two levels up, since the spread is the parent of the layer. For item,
    // group, layer, spread, the first round sees group and layer and moves up; the second sees
    // layer and spread and stops.
    const UID grandparent = ParentOf(document, parent);
    if (InterfacePtr<ISpread>(document, grandparent, UseDefaultIID())) {
      location.spread = SpreadNumber(document, grandparent);
      // A spread that gets no number above zero leaves the item as kNone, so a kSpread location
      // has a number from 1 up.
      if (location.spread > 0) location.where = Location::Where::kSpread;
      return location;
    }
    // Inside a frame, or a story, is not on the spread as its own item.
    if (InterfacePtr<IFramePlacement>(document, parent, UseDefaultIID())) return location;
    if (InterfacePtr<ITextModel>(document, parent, UseDefaultIID())) return location;
    parent = grandparent;
  }
  return location;
}

UID LinkOf(IDataBase* document, UID item) {
  InterfacePtr<IFramePlacement> placement(document, item, UseDefaultIID());
  return placement ? placement->GetContentLink() : kInvalidUID;
}

// Collects placements for one document and also remembers which items it has seen, through the
// keys of items_. Use it by adding the reported entries, then calling Take once.
class PlacedItems {
 public:
  explicit PlacedItems(IDataBase* document) : document_(document) {}

  // `item` where it is now: a group as its members, a text frame with what
  // is anchored in its story.
  void AddItem(UID item, int depth = 0) {
    // An item already recorded is skipped, which keeps the first entry and ends loops among
    // frames. Groups are not recorded, so for them the depth limit is what ends the descent.
    if (depth > kDeepestLayoutNesting || !document_->IsValidUID(item) || items_.count(item) != 0) return;
    // Whatever has no IFramePlacement is treated as a group: its children are added and it gets no
    // entry of its own. If it has no children, nothing is added.
    if (!InterfacePtr<IFramePlacement>(document_, item, UseDefaultIID())) {
      for (UID member : ChildrenOf(document_, item)) AddItem(member, depth + 1);
      return;
    }
    const Location location = LocationOf(document_, item);
    Placement placement;
    placement.item = item;
    placement.link = LinkOf(document_, item);
    switch (location.where) {
      case Location::Where::kNone:
        // Leaves before the item is recorded, so what is anchored in an unfound frame is not
        // visited from here.
        return;
      case Location::Where::kSpread:
        placement.kind = Placement::Kind::kPlacedFreely;
        placement.spread = location.spread;
        placement.bounds = FrameBounds(item);
        break;
      case Location::Where::kStory:
        placement.kind = Placement::Kind::kIntoText;
        placement.textFrame = location.textFrame;
        placement.position = location.position;
        break;
      case Location::Where::kPlaceGun:
        placement.kind = Placement::Kind::kLoadedPlaceGun;
        break;
    }
    // Has to come before AddAnchored, so that a path leading back to this item meets the check for
    // recorded items and stops.
    items_.emplace(item, placement);
    AddAnchored(item, depth);
  }

  // A frame that still shows the link it took.
  void AddFilledFrame(UID frame, UID link) {
    // The link is compared with the one reported at the drop, so a frame that has since been
    // emptied or given other content is left out.
    if (!document_->IsValidUID(frame) || items_.count(frame) != 0 || LinkOf(document_, frame) != link) return;
    const Location location = LocationOf(document_, frame);
    if (location.where == Location::Where::kNone) return;
    Placement placement;
    placement.kind = Placement::Kind::kIntoFrame;
    placement.item = frame;
    placement.link = link;
    placement.spread = location.spread;
    // Bounds are filled in for a frame lying on a spread. For one anchored in text or held in the
    // place gun they keep their default, and the spread number is 0.
    if (location.where == Location::Where::kSpread) placement.bounds = FrameBounds(frame);
    items_.emplace(frame, placement);
  }

  // Text still where it went, in a text frame that is found.
  void AddText(const DropPlacement& text) {
    if (!document_->IsValidUID(text.story)) return;
    InterfacePtr<ITextModel> story(document_, text.story, UseDefaultIID());
    const UID frame = ParentOf(document_, text.story);
    if (!story || LocationOf(document_, frame).where == Location::Where::kNone) return;
    // Reads back as many characters as were inserted, from the same position, and compares. If
    // "abc" went in at 5 after "Hello" and one letter is later typed at the start, position 5
    // reads "oab" and the text is left out, though it still exists further on.
    const std::string now = UTF8(story->GetText(text.position, static_cast<int32>(WideString(text.text).Length())));
    if (now != text.text) return;
    Placement placement;
    placement.kind = Placement::Kind::kTextInserted;
    placement.item = frame;
    placement.textFrame = frame;
    placement.position = text.position;
    placement.text = text.text;
    // Keyed by frame in a multimap, so two texts dropped into the same frame both stay.
    texts_.emplace(frame, placement);
  }

  // Page items and filled frames come first in UID order, then texts in the order of their frames,
  // not in the order reported. The entries are moved out, so a second call would not give the same
  // result.
  std::vector<Placement> Take() {
    std::vector<Placement> placements;
    for (auto& entry : items_) placements.push_back(std::move(entry.second));
    for (auto& entry : texts_) placements.push_back(std::move(entry.second));
    return placements;
  }

 private:
  PMRect FrameBounds(UID item) const {
    InterfacePtr<IFramePlacement> placement(document_, item, UseDefaultIID());
    return placement ? placement->GetFrameBounds() : PMRect();
  }

  // Does nothing for a graphic frame. Children of the story go back through AddItem one level
  // deeper, so text frames anchored inside text are searched in turn.
  void AddAnchored(UID textFrame, int depth) {
    InterfacePtr<ITextFrame> frame(document_, textFrame, UseDefaultIID());
    if (!frame) return;
    for (UID anchored : ChildrenOf(document_, frame->GetStory())) AddItem(anchored, depth + 1);
  }

  IDataBase* document_;
  std::map<UID, Placement> items_;
  std::multimap<UID, Placement> texts_;
};

}  // namespace

std::vector<Placement> PlacementsOf(IDataBase* document, const std::vector<DropPlacement>& reported) {
  if (document == nullptr) return {};
  PlacedItems placed(document);
  // Order matters when one UID is reported both as a page item and as a filled frame: the entry
  // that is recorded first decides its kind.
  for (const DropPlacement& placement : reported) {
    switch (placement.kind) {
      case DropPlacement::Kind::kPageItem:
        placed.AddItem(placement.item);
        break;
      case DropPlacement::Kind::kFilledFrame:
        placed.AddFilledFrame(placement.item, placement.link);
        break;
      case DropPlacement::Kind::kText:
        placed.AddText(placement);
        break;
    }
  }
  return placed.Take();
}

// The returned strings are literals, so callers may keep the pointer. The empty string after the
// switch is for a value outside the enumeration.
const char* PlacementKindText(Placement::Kind kind) {
  switch (kind) {
    case Placement::Kind::kPlacedFreely:
      return "placed freely";
    case Placement::Kind::kIntoFrame:
      return "into frame";
    case Placement::Kind::kIntoText:
      return "into text";
    case Placement::Kind::kTextInserted:
      return "text inserted";
    case Placement::Kind::kLoadedPlaceGun:
      return "loaded into the place gun";
  }
  return "";
}

}  // namespace vchost_app
