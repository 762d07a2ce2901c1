// Where a document's page items are, and what changed between two looks:
// items placed on a spread, frames that took content, items anchored or
// text put into a story, items loaded into the place gun.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "PMRect.h"
#include "PMTypes.h"

class IDataBase;

namespace vchost_app {

// One look at a document's layout. Main thread only.
struct LayoutSnapshot {
  struct Item {
    enum class Where { kSpread, kStory, kPlaceGun };
    Where where = Where::kSpread;
    int32 spread = 0;           // kSpread: the spread's number, from 1
    PMRect bounds;              // kSpread: in the spread's coordinates
    UID textFrame = kInvalidUID;  // kStory: the frame whose story holds it
    int32 position = -1;          // kStory: its anchor's position in the story
    UID link = kInvalidUID;       // the link whose content it shows; kInvalidUID for none
  };
  std::map<UID, Item> items;
  // The text of each text frame's story (anchors as U+FFFC).
  std::map<UID, std::u16string> stories;
};

LayoutSnapshot TakeLayoutSnapshot(IDataBase* document);

// One change between two snapshots.
struct Placement {
  enum class Kind {
    kPlacedFreely,   // a new page item on a spread
    kIntoFrame,      // a frame that shows a new link
    kIntoText,       // a new item anchored in a story
    kTextInserted,   // text put into a story
    kLoadedPlaceGun, // a new item in the place gun
  };
  Kind kind = Kind::kPlacedFreely;
  UID item = kInvalidUID;  // the page item or the frame
  UID link = kInvalidUID;
  int32 spread = 0;
  PMRect bounds;
  UID textFrame = kInvalidUID;
  int32 position = -1;
  std::string text;  // kTextInserted: what was inserted
};

std::vector<Placement> PlacementsBetween(const LayoutSnapshot& before, const LayoutSnapshot& after);

// "placed freely", "into frame", "into text", "text inserted", "loaded into the place gun".
const char* PlacementKindText(Placement::Kind kind);

}  // namespace vchost_app
