// Opens documents whose layout data is arbitrary: one persistent slot of a
// document holding spreads, layers, frames, a story with an anchored
// graphic, a group and a loaded place gun gets the input's bytes in place of
// its own. Opening must refuse it or give a document whose tree every layout
// walk (hit tests, spreads at points, frames, stories, the selection) reads
// without crashing, looping or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostSession.h"
#include "IDataBase.h"
#include "IFrameHitFallback.h"
#include "IFramePlacement.h"
#include "IGeometryUtils.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ILayoutHitTest.h"
#include "ILayoutUtils.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "INewFrameCmdData.h"
#include "IPlaceGun.h"
#include "ISelectionManager.h"
#include "ISession.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
#include "UtilsBoss.h"
#include "databases/DatabaseFile.h"

namespace {

// State made once and shared by all inputs. `image` is the decoded template, which each input
// copies and never changes; `slots` is the number of slots over all its objects and the modulus
// that picks the one to overwrite.
struct Fixture {
  std::filesystem::path folder;
  std::unique_ptr<vchost::HostSession> session;
  host::DatabaseImage image;
  std::size_t slots = 0;
};

// Clears the global error code afterwards, so that a command that fails does not leave its error
// standing for the next one. The outcome itself is not reported to the caller.
void Process(ICommand* command) {
  CmdUtils::ProcessCommand(command);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

// The data interface belongs to the command, so the bounds and text go in before processing and
// the UID of the new frame is read from the same interface afterwards.
UID NewFrame(IDataBase* document, UID layer, IFramePlacement::FrameKind kind, const PMRect& bounds, const char* text) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
  InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
  data->Set(kind, UIDRef(document, layer), bounds, WideString(text));
  Process(command);
  return data->GetFrame();
}

// Takes `item` off its layer, as an item waiting in the place gun is.
void Unplace(IDataBase* document, UID item) {
  InterfacePtr<IHierarchy> node(document, item, UseDefaultIID());
  // The parent is looked up while the item still names it. Both ends of the link are then undone:
  // the parent's child entry and the item's parent UID.
  InterfacePtr<IHierarchy> parent(document, node->GetParentUID(), UseDefaultIID());
  parent->RemoveChild(item);
  node->SetParentUID(kInvalidUID);
}

// Each spread has its own layer object for a document layer; this gives the one on `spread` that
// matches the active layer.
UID TargetLayer(IDataBase* document, UID spread) {
  InterfacePtr<ILayerList> layers(document, document->GetRootUID(), UseDefaultIID());
  InterfacePtr<ISpread> data(document, spread, UseDefaultIID());
  return data->GetSpreadLayer(layers->GetActiveLayer());
}

// The document every input changes, as the host saves it.
void MakeTemplate(Fixture& fixture) {
  IDataBase* document = fixture.session->NewDocument().GetDataBase();
  // The second spread gives index 1 below something to name, so the template holds content on two
  // spreads.
  InterfacePtr<ICommand> spread(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
  spread->SetTarget(document);
  Process(spread);
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  const UID first = TargetLayer(document, spreads->GetNthSpreadUID(0));
  const UID second = TargetLayer(document, spreads->GetNthSpreadUID(1));
  // The bounds of `a` and `b` overlap from 50 to 100 in both directions, so a point such as (60,
  // 60) falls within both.
  const UID a = NewFrame(document, first, IFramePlacement::kGraphicFrame, PMRect(10, 10, 100, 100), "");
  const UID b = NewFrame(document, first, IFramePlacement::kGraphicFrame, PMRect(50, 50, 200, 200), "");
  const UID text = NewFrame(document, second, IFramePlacement::kTextFrame, PMRect(0, 0, 300, 300), "Some text");
  const UID anchored = NewFrame(document, first, IFramePlacement::kGraphicFrame, PMRect(0, 0, 20, 20), "");
  const UID loaded = NewFrame(document, first, IFramePlacement::kGraphicFrame, PMRect(0, 0, 30, 30), "");
  InterfacePtr<IFramePlacement> textFrame(document, text, UseDefaultIID());
  InterfacePtr<ITextModel> story(document, textFrame->GetStory(), UseDefaultIID());
  // Index 4 lies between "Some" and the blank that follows it, so the story has text on both sides
  // of the anchored graphic.
  story->InsertAnchoredItem(4, anchored);
  // Taken off its layer before it is loaded, so the item is held by the place gun and not also
  // listed as a child of the layer.
  Unplace(document, loaded);
  InterfacePtr<IPlaceGun> gun(document, document->GetRootUID(), UseDefaultIID());
  gun->LoadItem(loaded, kTrue);
  InterfacePtr<ICommand> group(CmdUtils::CreateCommand(kGroupItemsCmdBoss));
  UIDList members(document);
  members.Append(a);
  members.Append(b);
  group->SetItemList(members);
  Process(group);
  textFrame.reset();
  story.reset();
  gun.reset();
  const std::string path = (fixture.folder / "template.vcdoc").string();
  std::string error;
  // A template that cannot be saved or decoded makes every later input meaningless, so setup
  // aborts instead of going on.
  if (fixture.session->SaveDocument(document, path, error) != kSuccess) std::abort();
  fixture.session->CloseDocument(document);
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  // Decoding the saved file, rather than building an image by hand, gives the slots exactly as the
  // host writes them.
  if (!host::DecodeDatabaseImage(bytes.str(), fixture.image, error)) std::abort();
  for (const host::StoredObject& object : fixture.image.objects) fixture.slots += object.slots.size();
}

// Builds the fixture on the first call and returns the same one afterwards, so the costly session
// start and template happen once per process. The object is deliberately left on the heap and
// never deleted.
Fixture& TheFixture() {
  static Fixture* fixture = [] {
    auto made = new Fixture;
    char pattern[] = "/tmp/layout-fuzz-XXXXXX";
    // mkdtemp writes the final name into `pattern`, which is why it is a writable array and is
    // read only after the call.
    if (mkdtemp(pattern) == nullptr) std::abort();
    made->folder = pattern;
    // The session is never quit (the process ends in the fuzzer); its
    // folder goes when the process exits.
    std::atexit([] { std::filesystem::remove_all(TheFixture().folder); });
    std::filesystem::create_directories(made->folder / "plugins");
    // Set before the session starts, so that whatever looks up HOME from then on finds the private
    // folder and not the user's own.
    setenv("HOME", pattern, 1);
    vchost::SessionOptions options;
    options.pluginsFolder = (made->folder / "plugins").string();
    options.diagnostics = [](const std::string&) {};
    std::string error;
    made->session = vchost::HostSession::Start(options, error);
    if (!made->session) std::abort();
    MakeTemplate(*made);
    return made;
  }();
  return *fixture;
}

// Copies the UIDs out, so the caller does not hold the hierarchy interface while it reads the
// children. A node without a hierarchy gives an empty list.
std::vector<UID> ChildrenOf(IDataBase* document, UID node) {
  std::vector<UID> children;
  InterfacePtr<IHierarchy> hierarchy(document, node, UseDefaultIID());
  for (int32 index = 0; hierarchy && index < hierarchy->GetChildCount(); ++index)
    children.push_back(hierarchy->GetChildUID(index));
  return children;
}

// Most results are dropped on purpose: the calls are the test, and a crash or a sanitizer report
// is the failure. The frame part and the fallback part are independent, and an item that offers
// neither interface is passed over.
void Read(IDataBase* document, UID item, ILayoutView* view, ISelectionManager* selection) {
  InterfacePtr<IFramePlacement> frame(document, item, UseDefaultIID());
  if (frame) {
    frame->GetSpread();
    frame->GetSpreadLayer();
    frame->IsInPlaceGun();
    frame->AcceptsContent(kFalse);
    frame->IsEmpty();
    InterfacePtr<IHierarchy> node(frame, UseDefaultIID());
    InterfacePtr<ISpread> spread(document, frame->GetSpread(), UseDefaultIID());
    frame->IsPlacementVetoed(node, spread);
    InterfacePtr<ITextModel> story(document, frame->GetStory(), UseDefaultIID());
    if (story) {
      story->GetText();
      story->GetAnchoredItem(0);
      // The selection is read back only when it was accepted, so a refused one is not taken for an
      // error.
      if (selection->SelectText(UIDRef(document, item), 0, -1) == kSuccess) {
        UIDRef selected;
        int32 start = 0;
        int32 end = 0;
        selection->GetTextSelection(selected, start, end);
      }
    }
  }
  InterfacePtr<IFrameHitFallback> fallback(document, item, UseDefaultIID());
  if (fallback) {
    IPMUnknown* auxiliary = nullptr;
    InterfacePtr<IFramePlacement> member(fallback->QueryFrameAt(PMPoint(60, 60), view, &auxiliary));
    // Takes over the reference that QueryFrameAt may hand out through its last argument, so it is
    // released at the end of the block; it stays null when nothing was set.
    InterfacePtr<IPMUnknown> released(auxiliary);
  }
}

// The interfaces obtained here are released when the function returns, which is before the caller
// closes the document.
void Walk(IDataBase* document) {
  InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILayoutView> view(views->QueryLayoutView(document));
  if (!view) return;
  InterfacePtr<ILayoutHitTest> hitTest(view, UseDefaultIID());
  InterfacePtr<ISelectionManager> selection(view, UseDefaultIID());
  InterfacePtr<ILayoutUtils> layoutUtils(UtilsBoss::QueryUtils<ILayoutUtils>());
  InterfacePtr<IGeometryUtils> geometryUtils(UtilsBoss::QueryUtils<IGeometryUtils>());
  // By the template's bounds, (60, 60) lies in both grouped frames and (20, 20) in the first
  // alone, while (100, 900) and (-100, 0) lie outside every frame, so hits and misses are both
  // tried.
  for (const PMPoint& point : {PMPoint(60, 60), PMPoint(20, 20), PMPoint(100, 900), PMPoint(-100, 0)}) {
    InterfacePtr<IPMUnknown> hit(hitTest->QueryHitItem(point, IID_IHITTESTHANDLER, ILayoutHitTest::Parameters{0x101}, 2));
    InterfacePtr<ISpread> spread(layoutUtils->QuerySpreadAtPoint(view, point));
    if (spread) geometryUtils->GetBoundsUnderIdentity(spread);
  }
  InterfacePtr<ISpreadList> spreads(document, document->GetRootUID(), UseDefaultIID());
  // The count may come from damaged data, so at most 64 spreads are visited to keep one input from
  // running for very long. The place gun loop below has the same limit.
  for (int32 index = 0; spreads && index < spreads->GetSpreadCount() && index < 64; ++index) {
    const UID spread = spreads->GetNthSpreadUID(index);
    InterfacePtr<ISpread> data(document, spread, UseDefaultIID());
    if (data) data->GetPageOfBounds(PMRect(0, 0, 10, 10));
    // Goes two levels down: the children of a spread are taken as its layers and theirs as the
    // items. Members of a group are not read one by one here.
    for (UID layer : ChildrenOf(document, spread)) {
      for (UID item : ChildrenOf(document, layer)) Read(document, item, view, selection);
    }
  }
  // Loaded items need a pass of their own, because Unplace took the template's item off its layer
  // and the walk over the spreads does not meet it.
  InterfacePtr<IPlaceGun> gun(document, document->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; gun && index < gun->GetItemCount() && index < 64; ++index)
    Read(document, gun->GetNthItem(index), view, selection);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& fixture = TheFixture();
  // Two bytes are needed to choose the slot, and a slot count of zero would make the modulus below
  // a division by zero.
  if (size < 2 || fixture.slots == 0) return 0;
  host::DatabaseImage image = fixture.image;
  // The first two bytes form a big-endian number: 01 05 is 261, which with 100 slots picks slot 61
  // counted over all objects.
  std::size_t target = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % fixture.slots;
  for (host::StoredObject& object : image.objects) {
    if (target >= object.slots.size()) {
      // Turns the overall number into an index within one object. With objects of 3 and 4 slots,
      // target 5 passes the first, becomes 2 and picks the third slot of the second.
      target -= object.slots.size();
      continue;
    }
    // Everything after the two selector bytes replaces the slot's content; an input of exactly two
    // bytes leaves it empty.
    object.slots[target].bytes.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    break;
  }
  const std::string path = (fixture.folder / "input.vcdoc").string();
  {
    // The inner block closes the stream, so all bytes are written out before the document is
    // opened from the same path.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = host::EncodeDatabaseImage(image);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string error;
  IDataBase* document = fixture.session->OpenDocument(path, error);
  // Refusing the damaged file is a valid outcome, not a failure.
  if (document == nullptr) return 0;
  Walk(document);
  // The session lives on for the next input, so each opened document is closed to keep them from
  // piling up.
  fixture.session->CloseDocument(document);
  return 0;
}
