#include "LayoutPlacements.h"

#include "IDataBase.h"
#include "IFramePlacement.h"
#include "IHierarchy.h"
#include "IPlaceGun.h"
#include "ISpreadList.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StringUtils.h"

namespace vchost_app {
namespace {

std::vector<UID> ChildrenOf(IDataBase* document, UID node) {
  std::vector<UID> children;
  InterfacePtr<IHierarchy> hierarchy(document, node, UseDefaultIID());
  for (int32 index = 0; hierarchy && index < hierarchy->GetChildCount(); ++index) {
    children.push_back(hierarchy->GetChildUID(index));
  }
  return children;
}

UID LinkOf(IDataBase* document, UID item) {
  InterfacePtr<IFramePlacement> placement(document, item, UseDefaultIID());
  return placement ? placement->GetContentLink() : kInvalidUID;
}

class Walker {
 public:
  explicit Walker(IDataBase* document) : document_(document) {}

  LayoutSnapshot Take() {
    InterfacePtr<ISpreadList> spreads(document_, document_->GetRootUID(), UseDefaultIID());
    for (int32 index = 0; spreads && index < spreads->GetSpreadCount(); ++index) {
      for (UID layer : ChildrenOf(document_, spreads->GetNthSpreadUID(index))) {
        for (UID item : ChildrenOf(document_, layer)) AddOnSpread(item, index + 1);
      }
    }
    InterfacePtr<IPlaceGun> gun(document_, document_->GetRootUID(), UseDefaultIID());
    for (int32 index = 0; gun && index < gun->GetItemCount(); ++index) {
      const UID item = gun->GetNthItem(index);
      LayoutSnapshot::Item& entry = snapshot_.items[item];
      entry.where = LayoutSnapshot::Item::Where::kPlaceGun;
      entry.link = LinkOf(document_, item);
    }
    return std::move(snapshot_);
  }

 private:
  // `item` and, for a group, its members; a text frame's story and what is
  // anchored in it.
  void AddOnSpread(UID item, int32 spread) {
    InterfacePtr<IFramePlacement> placement(document_, item, UseDefaultIID());
    if (!placement) {
      for (UID member : ChildrenOf(document_, item)) AddOnSpread(member, spread);
      return;
    }
    LayoutSnapshot::Item& entry = snapshot_.items[item];
    entry.where = LayoutSnapshot::Item::Where::kSpread;
    entry.spread = spread;
    entry.bounds = placement->GetFrameBounds();
    entry.link = placement->GetContentLink();
    AddStory(item);
  }

  void AddStory(UID textFrame) {
    InterfacePtr<ITextFrame> frame(document_, textFrame, UseDefaultIID());
    if (!frame) return;
    InterfacePtr<ITextModel> story(document_, frame->GetStory(), UseDefaultIID());
    if (!story) return;
    snapshot_.stories[textFrame] = story->GetText().u16();
    for (UID anchored : ChildrenOf(document_, frame->GetStory())) {
      LayoutSnapshot::Item& entry = snapshot_.items[anchored];
      entry.where = LayoutSnapshot::Item::Where::kStory;
      entry.textFrame = textFrame;
      entry.position = story->GetAnchorPosition(anchored);
      entry.link = LinkOf(document_, anchored);
      AddStory(anchored);
    }
  }

  IDataBase* document_;
  LayoutSnapshot snapshot_;
};

// True when `after` is `before` with one run of units put in: its position
// and the run.
bool InsertedRun(const std::u16string& before, const std::u16string& after, int32& position, std::u16string& run) {
  if (after.size() <= before.size()) return false;
  std::size_t start = 0;
  while (start < before.size() && before[start] == after[start]) ++start;
  const std::size_t added = after.size() - before.size();
  if (before.compare(start, std::u16string::npos, after, start + added, std::u16string::npos) != 0) return false;
  run = after.substr(start, added);
  position = static_cast<int32>(start);
  return true;
}

}  // namespace

LayoutSnapshot TakeLayoutSnapshot(IDataBase* document) {
  if (document == nullptr) return {};
  return Walker(document).Take();
}

std::vector<Placement> PlacementsBetween(const LayoutSnapshot& before, const LayoutSnapshot& after) {
  using Where = LayoutSnapshot::Item::Where;
  std::vector<Placement> placements;
  for (const auto& [uid, item] : after.items) {
    auto old = before.items.find(uid);
    const bool isNew = old == before.items.end() || old->second.where != item.where;
    Placement placement;
    placement.item = uid;
    placement.link = item.link;
    if (isNew && item.where == Where::kSpread) {
      placement.kind = Placement::Kind::kPlacedFreely;
      placement.spread = item.spread;
      placement.bounds = item.bounds;
    } else if (isNew && item.where == Where::kStory) {
      placement.kind = Placement::Kind::kIntoText;
      placement.textFrame = item.textFrame;
      placement.position = item.position;
    } else if (isNew && item.where == Where::kPlaceGun) {
      placement.kind = Placement::Kind::kLoadedPlaceGun;
    } else if (item.link != kInvalidUID && item.link != old->second.link) {
      placement.kind = Placement::Kind::kIntoFrame;
      placement.spread = item.spread;
      placement.bounds = item.bounds;
    } else {
      continue;
    }
    placements.push_back(placement);
  }
  for (const auto& [frame, text] : after.stories) {
    auto old = before.stories.find(frame);
    if (old == before.stories.end() || old->second == text) continue;
    Placement placement;
    placement.kind = Placement::Kind::kTextInserted;
    placement.item = frame;
    placement.textFrame = frame;
    std::u16string run;
    if (!InsertedRun(old->second, text, placement.position, run)) continue;
    // An anchored item's character alone is told as the item.
    if (run == std::u16string(1, ITextModel::kAnchorCharacter)) continue;
    StringUtils::ConvertWideStringToUTF8(WideString(run), placement.text);
    placements.push_back(placement);
  }
  return placements;
}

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
