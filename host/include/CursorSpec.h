// Which cursor the host shows: a cursor resource of a plug-in, or none (the
// host's own cursor for the situation).
#pragma once

#include "PMRsrcID.h"

// The host plug-in that owns the layout's place cursors, and those cursors.
inline constexpr uint32 kPlaceCursorsPlugInID = 0x16401;
inline constexpr int32 kLoadedPlaceGunCursor = 377;  // InDesign: a graphic ready to be placed
inline constexpr int32 kPlaceIntoCursor = 417;       // the item goes into what is under the pointer
inline constexpr int32 kLoadedTextPlaceGunCursor = 418;  // InCopy: text ready to be placed
inline constexpr int32 kLoadPlaceGunCursor = 426;    // the item is only loaded into the place gun

// A value type.
class CursorSpec {
 public:
  // The empty specification: the host's own cursor.
  constexpr CursorSpec() = default;
  constexpr CursorSpec(int32 cursorID, uint32 pluginID) : resource_{cursorID, pluginID} {}
  constexpr explicit CursorSpec(const PMRsrcID& resource) : resource_(resource) {}

  constexpr bool IsEmpty() const { return resource_.id == 0 && resource_.pluginID == 0; }
  constexpr const PMRsrcID& GetResource() const { return resource_; }
  friend constexpr bool operator==(const CursorSpec&, const CursorSpec&) = default;

 private:
  PMRsrcID resource_{};
};
