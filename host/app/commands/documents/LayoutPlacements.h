// What a drop placed where: items placed on a spread, frames that took
// content, items anchored or text put into a story, items loaded into the
// place gun, from what the drop commands say they placed.
#pragma once

#include <string>
#include <vector>

#include "PMRect.h"
#include "PMTypes.h"
#include "dropcmd/IDropURICmdData.h"

class IDataBase;

namespace vchost_app {

// One thing placed, where it is now.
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

// What `reported` (what drop commands said they placed) left in `document`
// now, as a look at the layout shows it: an item on a spread, in a story or
// in the place gun (a group as its members; a text frame with what is
// anchored in its story); a frame that still shows the link it took; text
// still where it went. What a step taken back since removed is left out.
// Items first, in UID order, then text, in the order of the text frames.
// Main thread only.
std::vector<Placement> PlacementsOf(IDataBase* document, const std::vector<DropPlacement>& reported);

// "placed freely", "into frame", "into text", "text inserted", "loaded into the place gun".
const char* PlacementKindText(Placement::Kind kind);

}  // namespace vchost_app
