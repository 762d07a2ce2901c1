/*
 * Builds a JSON picture of a document's layout and prints it as indented lines; it also parses the
 * coordinates and spread numbers a user types. LayoutReport walks layers, spreads and the place
 * gun and calls ItemReport for what it finds there; ItemReport asks ItemPlace for the position and
 * descends into stories and groups. PrintLayout and ItemPlaceText read only the JSON, not the
 * document, so a key changed in the building half must change in the printing half too. Climbing
 * and descending are both bounded by depth constants, so a layout that loops still ends.
 */
#include "LayoutText.h"

#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CommandText.h"
#include "HostSession.h"
#include "IDocumentLayer.h"
#include "IFramePlacement.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "IPageItemLink.h"
#include "IPlaceGun.h"
#include "ISpread.h"
#include "ISpreadLayer.h"
#include "ISpreadList.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "LayoutIDs.h"
#include "StringUtils.h"

namespace vchost_app {

UID ParentOf(IDataBase* document, UID uid) {
  InterfacePtr<IHierarchy> node(document, uid, UseDefaultIID());
  return node ? node->GetParentUID() : kInvalidUID;
}

std::vector<UID> ChildrenOf(IDataBase* document, UID uid) {
  std::vector<UID> children;
  InterfacePtr<IHierarchy> node(document, uid, UseDefaultIID());
  for (int32 index = 0; node && index < node->GetChildCount(); ++index) children.push_back(node->GetChildUID(index));
  return children;
}

int32 SpreadNumber(IDataBase* document, UID spread) {
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; spreads && index < spreads->GetSpreadCount(); ++index) {
    if (spreads->GetNthSpreadUID(index) == spread) return index + 1;
  }
  return 0;
}
namespace {



// The nearest ancestor of `uid` (itself included) of class `kind`.
UID AncestorOf(IDataBase* document, UID uid, ClassID kind) {
  UID node = uid;
  // At most 64 nodes are looked at, `uid` included. A loop of parents ends as kInvalidUID, the
  // same answer as having no such ancestor.
  for (int32 depth = 0; depth < kDeepestLayoutNesting && node != kInvalidUID; ++depth) {
    if (document->GetClass(node) == kind) return node;
    node = ParentOf(document, node);
  }
  return kInvalidUID;
}


// The name belongs to the document layer that the spread layer refers to, hence two lookups; empty
// when the document layer cannot be reached.
std::string LayerName(IDataBase* document, UID spreadLayer) {
  InterfacePtr<ISpreadLayer> layer(document, spreadLayer, UseDefaultIID());
  InterfacePtr<IDocumentLayer> data(document, layer ? layer->GetDocumentLayer() : kInvalidUID, UseDefaultIID());
  return data ? UTF8(data->GetName()) : std::string();
}

// The page number (from 1, within its spread) of the item with `bounds`; null on the pasteboard.
nlohmann::json PageNumber(IDataBase* document, UID spread, const PMRect& bounds) {
  InterfacePtr<ISpread> data(document, spread, UseDefaultIID());
  if (!data) return nullptr;
  // The answer is matched against the spread's own pages, so a UID that is none of them falls
  // through to null.
  const UID page = data->GetPageOfBounds(bounds);
  for (int32 index = 0; index < data->GetPageCount(); ++index) {
    if (data->GetNthPage(index) == page) return index + 1;
  }
  return nullptr;
}

// Width and height, not right and bottom: a rectangle from 10,20 to 110,70 gives [10, 20, 100,
// 50]. PrintItem reads the four by index and checks for the null that stands for no geometry.
nlohmann::json BoundsOf(IDataBase* document, UID item) {
  InterfacePtr<IGeometry> geometry(document, item, UseDefaultIID());
  if (!geometry) return nullptr;
  const PMRect bounds = geometry->GetBounds();
  return nlohmann::json::array({bounds.Left(), bounds.Top(), bounds.Width(), bounds.Height()});
}

bool InPlaceGun(IDataBase* document, UID item) {
  InterfacePtr<IPlaceGun> gun(document, document->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; gun && index < gun->GetItemCount(); ++index) {
    if (gun->GetNthItem(index) == item) return true;
  }
  return false;
}

}  // namespace

std::string CoordinateText(double value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 12.50 becomes "12.5" and 1234.567
  // becomes "1234.57".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Each piece between commas is parsed before the count is compared: "10,20" gives {10, 20}, while
// "10,,20" and "10,20," fail on an empty piece. After a failure `values` may hold the pieces read
// so far.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<double>& values) {
  values.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // strtod would skip leading blanks, so a piece that starts with one is not handed to it; `end`
    // then stays null and the check below turns the piece down.
    char* end = nullptr;
    errno = 0;
    const double value = part.empty() || std::isspace(static_cast<unsigned char>(part.front())) != 0
                             ? 0
                             : std::strtod(part.c_str(), &end);
    // `end` must reach the last character, which rejects "10pt"; errno catches an overflow such as
    // 1e999, and isfinite catches "inf" and "nan", which strtod accepts.
    if (end != part.c_str() + part.size() || part.empty() || errno != 0 || !std::isfinite(value)) return false;
    values.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values.size() == count;
}

bool ParseSpreadNumber(IDataBase* document, const std::string& text, int32& index) {
  // Allowing digits only shuts out signs and blanks, and nine of them, at most 999999999, fit an
  // int32, so atoi cannot overflow.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int32 number = std::atoi(text.c_str());
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  if (!spreads || number < 1 || number > spreads->GetSpreadCount()) return false;
  // Written only on success: with five spreads "3" gives 2, while "6" leaves `index` as it was.
  index = number - 1;
  return true;
}

std::string ItemKindText(IDataBase* document, UID item) {
  const ClassID kind = document->GetClass(item);
  if (kind == kGroupItemBoss) return "group";
  if (kind == kTextFrameBoss) return "text frame";
  // One class serves both kinds; a story among the ancestors tells them apart. PrintItem compares
  // with the words "anchored graphic", so they are more than display text.
  if (kind == kGraphicPageItemBoss)
    return AncestorOf(document, ParentOf(document, item), kStoryBoss) != kInvalidUID ? "anchored graphic" : "graphic frame";
  return "object";
}

namespace {

// A story's frame may be anchored in another story: at most this deep.
constexpr int32 kMaximumAnchoring = 16;

// The order of the cases matters: an item in a story also has the spread of the story's frame
// above it, and would pass for an item lying directly on that spread if the story were not looked
// for first.
nlohmann::json ItemPlaceAt(IDataBase* document, UID item, int32 depth) {
  if (depth > kMaximumAnchoring) return nullptr;
  if (document->GetClass(item) == kStoryBoss) {
    // A story shows the text of a placed file: its place is its frame's.
    nlohmann::json place = ItemPlaceAt(document, ParentOf(document, item), depth + 1);
    // Setting a key on a null value would turn it into an object, and ItemPlaceText would no
    // longer say "on no spread".
    if (!place.is_null()) place["story"] = item;
    return place;
  }
  const UID story = AncestorOf(document, ParentOf(document, item), kStoryBoss);
  if (story != kInvalidUID) {
    InterfacePtr<ITextModel> model(document, story, UseDefaultIID());
    const UID frame = ParentOf(document, story);
    nlohmann::json place{{"story", story}, {"position", model ? model->GetAnchorPosition(item) : -1}, {"frame", frame}};
    nlohmann::json framePlace = ItemPlaceAt(document, frame, depth + 1);
    // An anchored item takes these from its frame: with the frame on spread 2, page 1, it reports
    // spread 2, page 1. A frame in the place gun has none of the keys, so they stay absent.
    for (const char* key : {"spread", "page", "layer"}) {
      if (framePlace.is_object() && framePlace.contains(key)) place[key] = framePlace[key];
    }
    return place;
  }
  const UID spread = AncestorOf(document, item, kSpreadBoss);
  if (spread == kInvalidUID) {
    // Asked only when no spread is above the item, so a spread wins over the place gun.
    if (InPlaceGun(document, item)) return {{"place_gun", true}};
    return nullptr;
  }
  // Without geometry the page is null, which prints as "pasteboard", just like bounds that lie on
  // no page.
  InterfacePtr<IGeometry> geometry(document, item, UseDefaultIID());
  return {{"spread", SpreadNumber(document, spread)},
          {"page", geometry ? PageNumber(document, spread, geometry->GetBounds()) : nlohmann::json(nullptr)},
          {"layer", LayerName(document, AncestorOf(document, item, kSpreadLayerBoss))}};
}

}  // namespace

nlohmann::json ItemPlace(IDataBase* document, UID item) { return ItemPlaceAt(document, item, 0); }

std::string ItemPlaceText(const nlohmann::json& place) {
  if (place.is_null()) return "on no spread";
  if (place.contains("place_gun")) return "place gun";
  std::string text;
  // Page and layer are read unchecked because ItemPlaceAt writes them together with the spread;
  // operator[] on a const object requires the key to exist.
  if (place.contains("spread")) {
    text = "spread " + PlainText(place["spread"]) + ", " +
           (place["page"].is_null() ? std::string("pasteboard") : "page " + PlainText(place["page"])) + ", layer \"" +
           vchost::OneLine(place["layer"].get<std::string>()) + "\"";
  }
  // Must come before the test for "story" alone, since the place of an anchored item holds both
  // keys.
  if (place.contains("position")) {
    return "anchored in story " + PlainText(place["story"]) + " at " + PlainText(place["position"]) + " (text frame " +
           PlainText(place["frame"]) + (text.empty() ? "" : ", " + text) + ")";
  }
  if (place.contains("story")) return "story " + PlainText(place["story"]) + " (" + text + ")";
  return text;
}

namespace {

// Groups and stories nest no deeper than this in a report, so that a damaged
// document whose group holds itself cannot make it recurse.
constexpr int32 kMaximumNesting = 16;

nlohmann::json ItemReportAt(IDataBase* document, UID item, int32 depth);

}  // namespace

nlohmann::json ItemReport(IDataBase* document, UID item) { return ItemReportAt(document, item, 0); }

namespace {

nlohmann::json ItemReportAt(IDataBase* document, UID item, int32 depth) {
  nlohmann::json report{{"uid", item},
                        {"kind", ItemKindText(document, item)},
                        {"bounds", BoundsOf(document, item)},
                        {"place", ItemPlace(document, item)}};
  InterfacePtr<IPageItemLink> link(document, item, UseDefaultIID());
  // Three cases: no key when the item cannot hold a link, null when it holds none, else the UID.
  // PrintItem shows the null as "empty".
  if (link) report["link"] = link->GetLink() == kInvalidUID ? nlohmann::json(nullptr) : nlohmann::json(link->GetLink());
  InterfacePtr<ITextFrame> frame(document, item, UseDefaultIID());
  if (frame) {
    InterfacePtr<ITextModel> model(document, frame->GetStory(), UseDefaultIID());
    report["story"] = frame->GetStory();
    report["text"] = model ? UTF8(model->GetText()) : std::string();
    nlohmann::json anchored = nlohmann::json::array();
    // At the depth limit the array stays empty but its key is still written.
    if (depth < kMaximumNesting) {
      for (UID child : ChildrenOf(document, frame->GetStory())) anchored.push_back(ItemReportAt(document, child, depth + 1));
    }
    report["anchored"] = anchored;
  }
  if (document->GetClass(item) == kGroupItemBoss) {
    nlohmann::json members = nlohmann::json::array();
    if (depth < kMaximumNesting) {
      for (UID member : ChildrenOf(document, item)) members.push_back(ItemReportAt(document, member, depth + 1));
    }
    report["members"] = members;
  }
  return report;
}

}  // namespace

nlohmann::json LayoutReport(IDataBase* document) {
  nlohmann::json layers = nlohmann::json::array();
  InterfacePtr<ILayerList> layerList(document, document->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; layerList && index < layerList->GetLayerCount(); ++index) {
    InterfacePtr<IDocumentLayer> layer(document, layerList->GetNthLayer(index), UseDefaultIID());
    layers.push_back({{"uid", layerList->GetNthLayer(index)},
                      {"name", layer ? UTF8(layer->GetName()) : std::string()},
                      {"active", layerList->GetActiveLayer() == layerList->GetNthLayer(index)}});
  }
  nlohmann::json spreads = nlohmann::json::array();
  InterfacePtr<ISpreadList> spreadList(document, document->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; spreadList && index < spreadList->GetSpreadCount(); ++index) {
    const UID spread = spreadList->GetNthSpreadUID(index);
    InterfacePtr<ISpread> data(document, spread, UseDefaultIID());
    nlohmann::json pages = nlohmann::json::array();
    for (int32 page = 0; data && page < data->GetPageCount(); ++page)
      pages.push_back({{"uid", data->GetNthPage(page)}, {"bounds", BoundsOf(document, data->GetNthPage(page))}});
    nlohmann::json items = nlohmann::json::array();
    // Items hang two levels below a spread, under its layers. Only the topmost are taken here;
    // ItemReport adds group members and anchored items inside them.
    for (UID layer : ChildrenOf(document, spread)) {
      for (UID item : ChildrenOf(document, layer)) items.push_back(ItemReport(document, item));
    }
    // Counted from 1 as in SpreadNumber and ParseSpreadNumber, so a number shown here can be typed
    // back.
    spreads.push_back({{"number", index + 1}, {"uid", spread}, {"pages", pages}, {"items", items}});
  }
  nlohmann::json gun = nlohmann::json::array();
  InterfacePtr<IPlaceGun> placeGun(document, document->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; placeGun && index < placeGun->GetItemCount(); ++index) {
    const UID item = placeGun->GetNthItem(index);
    // Items that are not valid in the database are left out, so the printed count can be lower
    // than the gun's own.
    if (document->IsValidUID(item)) gun.push_back(ItemReport(document, item));
  }
  return {{"layers", layers}, {"spreads", spreads}, {"place_gun", gun}};
}

namespace {

void PrintItem(const nlohmann::json& item, const std::string& indent) {
  std::string bounds;
  if (item["bounds"].is_array()) {
    const auto& b = item["bounds"];
    bounds = " at " + CoordinateText(b[0].get<double>()) + "," + CoordinateText(b[1].get<double>()) + " " + CoordinateText(b[2].get<double>()) +
             "x" + CoordinateText(b[3].get<double>());
  }
  std::string content;
  if (item.contains("link")) content = item["link"].is_null() ? ", empty" : ", link " + PlainText(item["link"]);
  // Replaces the link text rather than adding to it, so an item with both shows its story.
  if (item.contains("story")) content = ", story " + PlainText(item["story"]) + " \"" + vchost::OneLine(item["text"].get<std::string>()) + "\"";
  std::printf("%s%s %s%s%s, %s\n", indent.c_str(), item["kind"].get<std::string>().c_str(), PlainText(item["uid"]).c_str(),
              item["kind"] == "anchored graphic" ? "" : bounds.c_str(), content.c_str(),
              ItemPlaceText(item["place"]).c_str());
  // Each level is indented two more spaces. The recursion needs no limit of its own, as
  // ItemReportAt already bounded the nesting.
  for (const char* nested : {"anchored", "members"}) {
    if (!item.contains(nested)) continue;
    for (const nlohmann::json& child : item[nested]) PrintItem(child, indent + "  ");
  }
}

}  // namespace

void PrintLayout(const nlohmann::json& layout, const std::string& indent) {
  std::string layers;
  for (const nlohmann::json& layer : layout["layers"]) {
    // The quotes make the text non-empty after the first layer even if that layer has no name, so
    // the separator is not missed.
    if (!layers.empty()) layers += ", ";
    layers += "\"" + vchost::OneLine(layer["name"].get<std::string>()) + "\"" + (layer["active"].get<bool>() ? " (active)" : "");
  }
  std::printf("%slayers: %s\n", indent.c_str(), layers.empty() ? "none" : layers.c_str());
  for (const nlohmann::json& spread : layout["spreads"]) {
    // The item count covers topmost items only: a group of three counts as one.
    std::printf("%sspread %s (object %s): %zu page(s), %zu item(s)\n", indent.c_str(), PlainText(spread["number"]).c_str(),
                PlainText(spread["uid"]).c_str(), spread["pages"].size(), spread["items"].size());
    for (const nlohmann::json& item : spread["items"]) PrintItem(item, indent + "  ");
  }
  std::printf("%splace gun: %zu item(s)\n", indent.c_str(), layout["place_gun"].size());
  for (const nlohmann::json& item : layout["place_gun"]) PrintItem(item, indent + "  ");
}

}  // namespace vchost_app
