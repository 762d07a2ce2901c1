// vchost frame DOC (--graphic|--text) X,Y,W,H [--spread N] [--story TEXT]:
// makes a graphic frame, or a text frame holding a story, on a spread of
// DOC (the first unless --spread says which, counting from 1) and saves it.
// X,Y is the frame's top-left corner in the spread's coordinates (points,
// from the top-left corner of its first page), W,H its size.
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "CmdUtils.h"
#include "Commands.h"
#include "ErrorUtils.h"
#include "INewFrameCmdData.h"
#include "ILayerList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "LayoutIDs.h"
#include "LayoutText.h"
#include "OpenDocuments.h"
#include "PMRect.h"
#include "PMString.h"

namespace vchost_app {
namespace {

// An empty optional means the option was not given. The bounds hold four numbers, with width and
// height above zero, once ParseFrameArguments has returned true; before that they may be empty.
struct FrameRequest {
  std::optional<IFramePlacement::FrameKind> kind;
  std::vector<double> bounds;  // x, y, width, height
  std::optional<std::string> spread;
  std::optional<std::string> story;
};

// False with `why` set on a usage error.
bool ParseFrameArguments(const CommandArguments& args, FrameRequest& request, std::string& why) {
  if (args.Has("--graphic")) request.kind = IFramePlacement::kGraphicFrame;
  if (args.Has("--text")) request.kind = IFramePlacement::kTextFrame;
  request.spread = args.Value("--spread");
  request.story = args.Value("--story");
  // The first word is the document, so the bounds are the second and a third is one too many: with
  // "a 0,0,10,10 5" the message names "5".
  if (args.words.size() > 2) return (why = "frame takes one X,Y,W,H: " + args.words[2]), false;
  const bool boundsSeen = args.words.size() == 2;
  if (boundsSeen) {
    const std::string& bounds = args.words[1];
    // ParseNumbers has to come first in this test, because the size checks index the third and
    // fourth numbers and rely on it having filled them. "10,20,0,50" parses but is refused for its
    // zero width; a negative X or Y passes here and is judged later against the pasteboard.
    if (!ParseNumbers(bounds, 4, request.bounds) || request.bounds[2] <= 0 || request.bounds[3] <= 0)
      return (why = "frame bounds are X,Y,W,H in points, with a positive width and height: " + bounds), false;
  }
  if (!request.kind) return (why = "frame takes --graphic or --text"), false;
  if (!boundsSeen) return (why = "frame takes the frame's bounds X,Y,W,H"), false;
  // The kind can be dereferenced because a request without one has already returned above.
  if (request.story && *request.kind != IFramePlacement::kTextFrame)
    return (why = "--story goes with --text only"), false;
  // The search runs on the UTF-16 form of the story, the form in which the anchor character is
  // defined. Doing it here refuses the text before the document is opened.
  if (request.story && WideString(*request.story).u16().find(ITextModel::kAnchorCharacter) != std::u16string::npos)
    return (why = "a story's text cannot hold U+FFFC"), false;
  return true;
}

// Takes the item report made by RunFrameCommand, not the whole output object. The "text" key is
// read only once "story" is known to be there, so a graphic frame prints one line.
void PrintFrame(const nlohmann::json& report) {
  const nlohmann::json& bounds = report["bounds"];
  std::printf("Made %s %s at %s,%s %sx%s: %s\n", report["kind"].get<std::string>().c_str(), PlainText(report["uid"]).c_str(),
              CoordinateText(bounds[0].get<double>()).c_str(), CoordinateText(bounds[1].get<double>()).c_str(),
              CoordinateText(bounds[2].get<double>()).c_str(), CoordinateText(bounds[3].get<double>()).c_str(),
              ItemPlaceText(report["place"]).c_str());
  if (report.contains("story"))
    std::printf("  story %s: \"%s\"\n", PlainText(report["story"]).c_str(),
                vchost::OneLine(report["text"].get<std::string>()).c_str());
}

}  // namespace

// Returns 2 for a usage error and 1 when the document or the host fails. Usage is checked in two
// stages: the wording of the arguments before the document is opened, then the spread number and
// the pasteboard, which need the open document.
int RunFrameCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  FrameRequest request;
  std::string why;
  // The empty test guards the uses of the first word further down, and it also picks the message,
  // since `why` is not set when parsing was skipped.
  if (args.words.empty() || !ParseFrameArguments(args, request, why)) {
    ReportError("usage", args.words.empty() ? "frame takes the document file, --graphic or --text, and X,Y,W,H" : why);
    return 2;
  }
  const CommandDocument opened(session, "frame", args.words[0]);
  if (!opened) return 1;
  IDataBase* document = opened.get();
  int32 spreadIndex = 0;
  // Without --spread the index stays 0, which is the first spread. The option counts from 1 while
  // GetNthSpreadUID is asked with an index from 0, so the two numbers must not be mixed in
  // messages.
  if (request.spread && !ParseSpreadNumber(document, *request.spread, spreadIndex)) {
    InterfacePtr<ISpreadList> all(document, document->GetRootUID(), UseDefaultIID());
    ReportError("usage", "--spread " + *request.spread + ": the document has spreads 1 to " +
                             std::to_string(all ? all->GetSpreadCount() : 0));
    return 2;
  }
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  InterfacePtr<ILayerList> layers(document, document->GetRootUID(), UseDefaultIID());
  InterfacePtr<ISpread> spread(document, spreads ? spreads->GetNthSpreadUID(spreadIndex) : kInvalidUID, UseDefaultIID());
  // A missing list or spread does not end the command here. The layer becomes kInvalidUID, the
  // pasteboard check below is skipped, and the outcome is left to ProcessCommand.
  const UID layer = spread && layers ? spread->GetSpreadLayer(layers->GetActiveLayer()) : kInvalidUID;
  const std::vector<double>& b = request.bounds;
  // A frame lies on its spread's part of the pasteboard: far-off numbers
  // (whose sums may not even be finite) make no frame anyone can reach.
  if (spread) {
    const PMRect band = spread->GetPasteboardBounds();
    // Written as "not inside" rather than "outside" so that a NaN, for which each comparison is
    // false, is refused too. An edge lying exactly on the band is accepted. With a right edge of
    // 240, X 50 and W 200 give 250 and are refused, as is a sum that overflows to infinity.
    if (!(b[0] >= band.Left() && b[1] >= band.Top() && b[0] + b[2] <= band.Right() && b[1] + b[3] <= band.Bottom())) {
      ReportError("usage", "frame bounds " + args.words[1] + " lie beyond the spread's pasteboard (" +
                               CoordinateText(band.Left()) + "," + CoordinateText(band.Top()) + " to " +
                               CoordinateText(band.Right()) + "," + CoordinateText(band.Bottom()) + ")");
      return 2;
    }
  }
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
  InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
  if (!data) return opened.Fail("the host has no frame command");
  // PMRect is given edges, not a size: 10,20,100,50 becomes left 10, top 20, right 110, bottom 70.
  // The data must be set before the command is processed, and a request without a story passes an
  // empty string.
  data->Set(*request.kind, UIDRef(document, layer), PMRect(b[0], b[1], b[0] + b[2], b[1] + b[3]),
            WideString(request.story.value_or(std::string())));
  if (CmdUtils::ProcessCommand(command) != kSuccess) return opened.FailWithHostError("the frame could not be made");
  // GetFrame is read after the command has succeeded. The item report is built as an argument, so
  // it is taken from the document before SaveAndPrint runs.
  return opened.SaveAndPrint({{"document", args.words[0]}, {"frame", ItemReport(document, data->GetFrame())}}, json,
                             [](const nlohmann::json& shown) { PrintFrame(shown["frame"]); });
}

}  // namespace vchost_app
