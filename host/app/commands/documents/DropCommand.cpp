// vchost drop DOC URI: a drag of URI from another application onto the
// layout view of DOC at a point, through the host's drag and drop and the
// plug-ins' flavor helpers; prints what the view answered, the cursor, the
// mode decided and what was placed where. The document is saved when changed.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "CPMUnknown.h"
#include "Commands.h"
#include "DropArguments.h"
#include "ICommandList.h"
#include "IDataBase.h"
#include "IFramePlacement.h"
#include "IGeometry.h"
#include "ILayoutControlData.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ILayoutViewUtils.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISession.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "HostDragDrop.h"
#include "HostScheduledCommands.h"
#include "IdentifierText.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "LayoutPlacements.h"
#include "LayoutText.h"
#include "OpenDocuments.h"
#include "UtilsBoss.h"
#include "dropcmd/IDropURICmdData.h"

namespace vchost_app {
namespace {

// The plug-in is compared before the cursor id, because an id has its meaning only within the
// plug-in that owns the resource: the same number from another plug-in is a different cursor.
const char* CursorMeaning(const CursorSpec& cursor) {
  if (cursor.IsEmpty()) return "the host's own";
  if (cursor.GetResource().pluginID != kPlaceCursorsPlugInID) return "a plug-in's";
  switch (cursor.GetResource().id) {
    case kLoadedPlaceGunCursor:
      return "a loaded place gun";
    case kPlaceIntoCursor:
      return "place into what is under the pointer";
    case kLoadedTextPlaceGunCursor:
      return "loaded text";
    case kLoadPlaceGunCursor:
      return "load the place gun only";
    default:
      return "a host cursor";
  }
}

// The wording for the "meaning" member of a drop; the number itself is reported next to it, so a
// mode unknown here can still be read.
const char* ModeMeaning(int32 mode) {
  switch (mode) {
    case kDropModePlaceFreely:
      return "place freely at the drop point";
    case kDropModeIntoFrame:
      return "into the frame under the point";
    case kDropModeIntoText:
      return "into the text selection";
    case kDropModeLoadPlaceGun:
      return "load the place gun only";
    default:
      return "unknown";
  }
}

nlohmann::json PointJSON(const PMPoint& point) { return nlohmann::json::array({point.X(), point.Y()}); }
// The order left, top, right, bottom is what RectText relies on when it reads the array by index.
nlohmann::json RectJSON(const PMRect& rect) {
  return nlohmann::json::array({rect.Left(), rect.Top(), rect.Right(), rect.Bottom()});
}

// %g keeps six significant digits and drops trailing zeros: 72.0 prints as "72" and 123.45678 as
// "123.457". The JSON output carries the unrounded values.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
std::string PointText(const nlohmann::json& point) {
  return Number(point[0].get<double>()) + "," + Number(point[1].get<double>());
}
// Left,top-right,bottom: [10, 20, 110, 70] becomes "10,20-110,70".
std::string RectText(const nlohmann::json& rect) {
  return Number(rect[0].get<double>()) + "," + Number(rect[1].get<double>()) + "-" + Number(rect[2].get<double>()) +
         "," + Number(rect[3].get<double>());
}

// The centre of the spread's first page.
PMPoint DefaultPoint(IDataBase* document, UID spread) {
  // If the spread cannot be queried, the invalid UID stands in for its page; with no page geometry
  // the result is a default PMPoint.
  InterfacePtr<ISpread> pages(document, spread, UseDefaultIID());
  InterfacePtr<IGeometry> page(document, pages ? pages->GetNthPage(0) : kInvalidUID, UseDefaultIID());
  return page ? page->GetBounds().Center() : PMPoint();
}

// The data of each drop command the drop scheduled, in order.
std::vector<InterfacePtr<IDropURICmdData>> DropCommandsOf(const std::vector<InterfacePtr<ICommand>>& scheduled) {
  std::vector<InterfacePtr<IDropURICmdData>> drops;
  for (const InterfacePtr<ICommand>& command : scheduled) {
    InterfacePtr<ICommandList> list(command, UseDefaultIID());
    // The loop condition includes the list itself, so a scheduled command that is no command list
    // adds nothing. Within a list, commands without drop data are passed over.
    for (int32 index = 0; list && index < list->GetCommandCount(); ++index) {
      InterfacePtr<IDropURICmdData> data(list->GetNthCommand(index), UseDefaultIID());
      if (data) drops.push_back(std::move(data));
    }
  }
  return drops;
}

// What the drop scheduled: each drop command's mode, point and frame.
nlohmann::json DecidedDrops(const std::vector<InterfacePtr<IDropURICmdData>>& commands) {
  // Reads what was decided at the drop, before the commands run; what came of it is in the
  // "placed" member. The frame is null when the drop hit none.
  nlohmann::json drops = nlohmann::json::array();
  for (const InterfacePtr<IDropURICmdData>& data : commands) {
    IFramePlacement* frame = data->GetHitFrame();
    drops.push_back({{"mode", data->GetMode()},
                     {"meaning", ModeMeaning(data->GetMode())},
                     {"point", PointJSON(data->GetDropPoint())},
                     {"frame", frame != nullptr ? nlohmann::json(GetUID(frame)) : nlohmann::json(nullptr)},
                     {"uri", data->GetURI().GetURI().GetSystemString()}});
  }
  return drops;
}

// What the drop commands say they placed, once they ran.
std::vector<DropPlacement> Reported(const std::vector<InterfacePtr<IDropURICmdData>>& commands) {
  // Has meaning only after the scheduled commands have run. Begin and end come from two separate
  // calls, so GetPlacements must return a reference to one lasting container, not a copy.
  std::vector<DropPlacement> reported;
  for (const InterfacePtr<IDropURICmdData>& data : commands)
    reported.insert(reported.end(), data->GetPlacements().begin(), data->GetPlacements().end());
  return reported;
}

// The members depend on the kind: spread and bounds for an item placed freely or into a frame,
// text frame and position for the two text kinds, and the text itself for inserted text.
// PrintPlain looks up the same members by kind, so a change here needs one there.
nlohmann::json PlacementJSON(const Placement& placement) {
  nlohmann::json entry{{"kind", PlacementKindText(placement.kind)}, {"item", placement.item}};
  // Present for each kind, null when there is no link.
  entry["link"] = placement.link != kInvalidUID ? nlohmann::json(placement.link) : nlohmann::json(nullptr);
  if (placement.kind == Placement::Kind::kPlacedFreely || placement.kind == Placement::Kind::kIntoFrame) {
    entry["spread"] = placement.spread;
    entry["bounds"] = RectJSON(placement.bounds);
  }
  if (placement.kind == Placement::Kind::kIntoText || placement.kind == Placement::Kind::kTextInserted) {
    entry["text_frame"] = placement.textFrame;
    entry["position"] = placement.position;
  }
  if (placement.kind == Placement::Kind::kTextInserted) entry["text"] = placement.text;
  return entry;
}

std::string CursorText(const CursorSpec& cursor) {
  if (cursor.IsEmpty()) return std::string("none (") + CursorMeaning(cursor) + ")";
  return std::to_string(cursor.GetResource().id) + " of " + IdentifierText(cursor.GetResource().pluginID) + " (" +
         CursorMeaning(cursor) + ")";
}

nlohmann::json CursorJSON(const CursorSpec& cursor) {
  return {{"id", cursor.GetResource().id},
          {"plugin", IdentifierText(cursor.GetResource().pluginID)},
          {"text", CursorText(cursor)}};
}

// Puts the text selection the drop goes into in the layout view; false when
// the frame is no text frame of the document or the positions are beyond its story.
bool SelectText(ILayoutView* view, IDataBase* document, const DropArguments& request) {
  // The positions go through as parsed, so a frame given without START passes -1 for both. A
  // missing selection manager gives false just as a refused selection does.
  InterfacePtr<ISelectionUtils> selection(UtilsBoss::QueryUtils<ISelectionUtils>());
  InterfacePtr<ISelectionManager> manager(selection ? selection->QueryViewSelectionManager(view) : nullptr);
  return manager &&
         manager->SelectText(UIDRef(document, request.selectFrame), request.selectStart, request.selectEnd) == kSuccess;
}

// Why the drop failed; null when it did not.
nlohmann::json DropFailure(const vchost::DragOutcome& outcome,
                           const std::vector<vchost::ScheduledCommandFailure>& failures) {
  // The checks follow the order of the drop: a refused drag explains the rest, then a drop not
  // taken, then a command that failed later. Only the first failure is told; without a message its
  // code is used, so code 7 gives "the drop failed with error 7".
  if (!outcome.response.CanAccept()) return "the layout view refuses the drag";
  if (outcome.dropResult != kSuccess) return "the drop was not taken";
  if (failures.empty()) return nullptr;
  const vchost::ScheduledCommandFailure& first = failures.front();
  return first.message.empty() ? "the drop failed with error " + std::to_string(first.code) : first.message;
}

// Writes the report as text from the JSON alone, so it can show nothing that the JSON output
// lacks.
void PrintPlain(const nlohmann::json& report) {
  std::printf("Dragged %s as %s onto spread %d at %s\n", vchost::OneLine(report["uri"].get<std::string>()).c_str(),
              report["flavor"].get<std::string>().c_str(), report["spread"].get<int>(), PointText(report["at"]).c_str());
  // Stops here on a refusal, as no drop followed; PrintReport then puts the reason on standard
  // error.
  if (!report["accepted"].get<bool>()) {
    std::printf("  the layout view refuses the drag\n");
    return;
  }
  std::printf("  cursor: %s\n", report["cursor"]["text"].get<std::string>().c_str());
  for (const nlohmann::json& drop : report["drops"]) {
    std::string line = "  mode " + std::to_string(drop["mode"].get<int>()) + " (" + drop["meaning"].get<std::string>() +
                       ") at " + PointText(drop["point"]);
    if (!drop["frame"].is_null()) line += ", frame " + PlainText(drop["frame"]);
    std::printf("%s\n", line.c_str());
  }
  if (report["spread_made_current"].get<bool>()) {
    std::printf("  spread %d made current\n", report["current_spread"].get<int>());
  }
  for (const nlohmann::json& placed : report["placed"]) {
    const std::string kind = placed["kind"].get<std::string>();
    std::string line = "  " + kind + ": ";
    // These strings must match what PlacementKindText returns. A kind that matches none of them
    // ends in the last branch, which names just the item.
    if (kind == "placed freely") {
      line += "page item " + PlainText(placed["item"]) + " on spread " + PlainText(placed["spread"]) + " at " +
              RectText(placed["bounds"]);
    } else if (kind == "into frame") {
      line += "frame " + PlainText(placed["item"]) + " on spread " + PlainText(placed["spread"]) + " at " +
              RectText(placed["bounds"]);
    } else if (kind == "into text") {
      line += "page item " + PlainText(placed["item"]) + " anchored at " + PlainText(placed["position"]) +
              " in the story of text frame " + PlainText(placed["text_frame"]);
    } else if (kind == "text inserted") {
      line += "\"" + vchost::OneLine(placed["text"].get<std::string>()) + "\" at " + PlainText(placed["position"]) +
              " in the story of text frame " + PlainText(placed["text_frame"]);
    } else {
      line += "page item " + PlainText(placed["item"]);
    }
    if (placed.contains("link") && !placed["link"].is_null()) line += ", link " + PlainText(placed["link"]);
    std::printf("%s\n", line.c_str());
  }
  // Said only when there is no error, because the error already accounts for an empty list.
  if (report["placed"].empty() && report["error"].is_null()) std::printf("  nothing was placed\n");
}

// Prints the report; the exit status: 1 when the drop failed (said on
// standard error too, unless the output is JSON).
int PrintReport(const nlohmann::json& report, bool json) {
  if (json) {
    PrintJSON(report);
  } else {
    PrintPlain(report);
  }
  if (report["error"].is_null()) return 0;
  // Standard output may be buffered while standard error is not; flushing keeps the report ahead
  // of the error line when both go to the same place.
  std::fflush(stdout);
  if (!json) ReportError("drop", vchost::OneLine(report["uri"].get<std::string>()) + ": " + report["error"].get<std::string>());
  return 1;
}

}  // namespace

// Runs one drop from start to end: parse, open the document, select text if asked, drag, let the
// scheduled commands run, collect what they placed, save, print. Exit status 2 means bad usage and
// 1 a failure at a later step, the drop itself included. Problems found before the drag go to
// standard error as plain text in JSON mode too.
int RunDropCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  DropArguments request;
  std::string why;
  if (!ParseDropArguments(args, request, why)) {
    ReportError("usage", why);
    return 2;
  }
  std::string error;
  IDataBase* document = UseDocument(session, request.document, error);
  if (document == nullptr) {
    ReportError("drop", error);
    return 1;
  }
  InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILayoutView> view(views ? views->QueryLayoutView(document) : nullptr);
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  // The user counts spreads from 1 and the list from 0, so --spread 3 asks for index 2. An invalid
  // UID leads to the "has no spread" message below.
  const UID spread = spreads ? spreads->GetNthSpreadUID(request.spread - 1) : kInvalidUID;
  if (!view || spread == kInvalidUID) {
    ReportError("drop", view ? request.document + " has no spread " + std::to_string(request.spread)
                             : "the host has no layout view for " + request.document);
    return 1;
  }
  // The selection has to stand before the drag, since dropping into the text selection is one of
  // the modes the drag can decide on.
  if (request.selectFrame != kInvalidUID && !SelectText(view, document, request)) {
    ReportError("drop", "cannot select text in " + std::to_string(request.selectFrame) +
                            ": no text frame of the document, or positions beyond its story");
    return 1;
  }
  const PMPoint at = request.at ? *request.at : DefaultPoint(document, spread);
  InterfacePtr<ILayoutViewUtils> viewUtils(UtilsBoss::QueryUtils<ILayoutViewUtils>());
  // The drag takes a point in the window, while --at and the report use the spread's coordinates;
  // both are kept. Without the view utilities the point is passed on unconverted.
  const PMPoint window = viewUtils ? viewUtils->ConvertSpreadToWindow(view, UIDRef(document, spread), at) : at;
  InterfacePtr<ILayoutControlData> layout(view, UseDefaultIID());
  // Taken before the drag for the comparison with currentAfter. Without layout data both are
  // default references, so no change of spread is reported.
  const UIDRef currentBefore = layout ? layout->GetSpreadRef() : UIDRef();

  // The result is dropped on purpose: this takes away failures left by earlier commands, so that
  // the call after RunUntilIdle reports those of this drop.
  vchost::ScheduledCommands::TakeFailures();
  vchost::DraggedItem item;
  // The item offers a single flavor, so --flavor decides which kind of data the plug-ins get to
  // see; the URI is the data in both cases.
  item.flavors.emplace_back(request.asURL ? kURLExternalFlavor : kTEXTExternalFlavor, request.uri);
  vchost::DragOutcome outcome = vchost::DragAndDrop::Drag(document, window, {item}, true);
  // The drop commands' data is kept: each says what its command placed.
  const std::vector<InterfacePtr<IDropURICmdData>> dropCommands = DropCommandsOf(outcome.scheduled);
  // Read before RunUntilIdle, so that modes, points and frames are those decided at the drop.
  nlohmann::json drops = DecidedDrops(dropCommands);
  // Lets go of the outcome's hold on the commands before they run; dropCommands still holds the
  // data that Reported needs afterwards.
  outcome.scheduled.clear();
  // The scheduled commands run here. Failures, placements and the current spread must therefore be
  // read after this line.
  session.RunUntilIdle();
  const std::vector<vchost::ScheduledCommandFailure> failures = vchost::ScheduledCommands::TakeFailures();
  const UIDRef currentAfter = layout ? layout->GetSpreadRef() : UIDRef();

  nlohmann::json placed = nlohmann::json::array();
  // Combines what the commands reported with the document as it stands after they ran.
  for (const Placement& placement : PlacementsOf(document, Reported(dropCommands)))
    placed.push_back(PlacementJSON(placement));
  const nlohmann::json failure = DropFailure(outcome, failures);
  // PrintPlain looks these members up without testing for them, so each must be present, with null
  // or an empty list for nothing. The comparison with kFalse makes "accepted" a JSON boolean,
  // which its get<bool> requires.
  const nlohmann::json report{
      {"document", request.document},
      {"uri", request.uri},
      {"flavor", request.asURL ? "url" : "text"},
      {"spread", request.spread},
      {"at", PointJSON(at)},
      {"accepted", outcome.response.CanAccept() != kFalse},
      {"cursor", CursorJSON(outcome.cursor)},
      {"drops", drops},
      {"current_spread", SpreadNumber(document, currentAfter.GetUID())},
      {"spread_made_current", currentAfter != currentBefore},
      {"placed", placed},
      {"error", failure},
  };
  // Saving comes before printing, and also when the drop failed, as it may have changed the
  // document before the failure. If the save fails, its error is printed in place of the report.
  if (!SaveIfChanged(session, document, error)) {
    ReportError("drop", error);
    return 1;
  }
  return PrintReport(report, json);
}

}  // namespace vchost_app
