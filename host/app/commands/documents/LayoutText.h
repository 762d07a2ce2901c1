// How vchost reads layout positions from its command line and tells where
// things are in a document's layout: spreads and pages by number (from 1),
// layers by name, page items with their kind and bounds.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "IDataBase.h"

namespace vchost_app {

// Deeper than any real layout nesting: a walk up or down that goes further
// is in a damaged document that loops, and stops, as the host's walks do.
constexpr int32 kDeepestLayoutNesting = 64;

// The parent of `uid` in the layout tree; kInvalidUID for none.
UID ParentOf(IDataBase* document, UID uid);
// The children of `uid` in the layout tree, in order.
std::vector<UID> ChildrenOf(IDataBase* document, UID uid);
// The number (from 1) of `spread` among the document's spreads; 0 for none.
int32 SpreadNumber(IDataBase* document, UID spread);

// `count` finite numbers separated by commas ("10,20" or "10,20,100,50");
// false for anything else.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<double>& values);
// A spread number as the user gives it (1 is the first spread) into its
// index in the document's spread list; false when it is no number or beyond
// the document's spreads.
bool ParseSpreadNumber(IDataBase* document, const std::string& text, int32& index);

// Where `item` (a page item, or a story that shows placed text) is:
// {"spread": N, "page": n or null for the pasteboard, "layer": name} for an
// item on a spread; {"story": UID, "position": p, "frame": UID, ...} for an
// item anchored in a story; {"place_gun": true} for an item loaded and not
// placed; null when it is on nothing.
nlohmann::json ItemPlace(IDataBase* document, UID item);
// The same as one line: "spread 1, page 1, layer \"Layer 1\"", "anchored in
// story 12 at 4 (text frame 11, spread 1, page 1)", "place gun".
std::string ItemPlaceText(const nlohmann::json& place);
// {"uid", "kind", "bounds": [x, y, width, height], "place", and "link" or
// "story"/"text"} of a page item.
nlohmann::json ItemReport(IDataBase* document, UID item);
// The whole layout: spreads with their pages and layers' items (front last),
// the document's layers, and the place gun.
nlohmann::json LayoutReport(IDataBase* document);
// The layout report as indented lines, each starting with `indent`.
void PrintLayout(const nlohmann::json& layout, const std::string& indent);
// A coordinate as people read it: "10", "12.5", "-36".
std::string CoordinateText(double value);
// "graphic frame", "text frame", "group" or "anchored graphic".
std::string ItemKindText(IDataBase* document, UID item);

}  // namespace vchost_app
