/*
 * Drives a host document through a drag and drop and reads the result back, using the host's own
 * commands and interfaces. Spreads are numbered from 1 towards the tests and from 0 in the spread
 * list; Spread and CurrentSpread convert between the two. Drag is the centre: it turns a spread
 * point into a window point, reads the scheduled commands while they are still pending, then lets
 * the session run them and collects what failed. The readers query the database afresh on each
 * call, so they show the state after that run, and answer with an invalid UID, zero or an empty
 * value when an interface is missing.
 */
#include "DropTest.h"

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostScheduledCommands.h"
#include "ICommandList.h"
#include "IDataBase.h"
#include "IDropURILinkStatus.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ILayoutControlData.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ILayoutViewUtils.h"
#include "INewFrameCmdData.h"
#include "IPlaceGun.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISession.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
#include "UtilsBoss.h"
#include "dropcmd/IDropURICmdData.h"

namespace {

InterfacePtr<ILayoutView> ViewOf(IDataBase* document) {
  InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
  return InterfacePtr<ILayoutView>(views ? views->QueryLayoutView(document) : nullptr);
}

// Goes one level down, in child order. A node without a hierarchy gives an empty list, because the
// loop tests the pointer before it asks for the count.
std::vector<UID> ChildrenOf(IDataBase* document, UID node) {
  std::vector<UID> children;
  InterfacePtr<IHierarchy> hierarchy(document, node, UseDefaultIID());
  for (int32 index = 0; hierarchy && index < hierarchy->GetChildCount(); ++index) {
    children.push_back(hierarchy->GetChildUID(index));
  }
  return children;
}

}  // namespace

UID DropTest::Spread(int32 number) {
  InterfacePtr<ISpreadList> spreads(document(), document()->GetRootUID(), UseDefaultIID());
  return spreads ? spreads->GetNthSpreadUID(number - 1) : kInvalidUID;
}

int32 DropTest::AddSpread() {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
  // EXPECT with a separate return, since the ASSERT macros work only in functions that return
  // void.
  EXPECT_TRUE(command);
  if (!command) return 0;
  command->SetTarget(document());
  EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
  InterfacePtr<ISpreadList> spreads(document(), document()->GetRootUID(), UseDefaultIID());
  // The new count doubles as the new spread's number: with one spread before, the count is 2, and
  // Spread(2) reads index 1, the last.
  return spreads ? spreads->GetSpreadCount() : 0;
}

UID DropTest::AddFrame(IFramePlacement::FrameKind kind, const PMRect& bounds, int32 spread, const std::string& text) {
  InterfacePtr<ILayerList> layers(document(), document()->GetRootUID(), UseDefaultIID());
  InterfacePtr<ISpread> onSpread(document(), Spread(spread), UseDefaultIID());
  if (!layers || !onSpread) {
    ADD_FAILURE() << "no layer list or no spread " << spread;
    return kInvalidUID;
  }
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
  InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
  if (!data) {
    ADD_FAILURE() << "no frame command";
    return kInvalidUID;
  }
  // The parent is the spread's own node for the document's active layer, so the same active layer
  // gives a different parent on each spread.
  data->Set(kind, UIDRef(document(), onSpread->GetSpreadLayer(layers->GetActiveLayer())), bounds, WideString(text));
  EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
  // Read only after processing, as the frame does not exist before the command has run.
  return data->GetFrame();
}

// Equal `start` and `end` set a caret. A failed ASSERT leaves only this method; the calling test
// goes on.
void DropTest::SelectText(UID textFrame, int32 start, int32 end) {
  InterfacePtr<ILayoutView> view = ViewOf(document());
  InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
  InterfacePtr<ISelectionManager> selection(utilities ? utilities->QueryViewSelectionManager(view) : nullptr);
  ASSERT_TRUE(selection);
  ASSERT_EQ(selection->SelectText(UIDRef(document(), textFrame), start, end), kSuccess);
}

void DropTest::SetHTMLLinking(bool on) {
  // The property sits on the session, not on the document.
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  ASSERT_TRUE(properties);
  properties->SetHTMLLinking(on);
}

std::string DropTest::Asset(const std::string& id, const std::string& fileName) {
  return PutAsset(id, fileName, "original of " + id);
}

vchost::DragOutcome DropTest::Drag(const std::string& uri, PMFlavor flavor, const PMPoint& at, int32 spread, bool drop,
                                   std::vector<Decided>* decided,
                                   std::vector<vchost::ScheduledCommandFailure>* failures) {
  InterfacePtr<ILayoutView> view = ViewOf(document());
  InterfacePtr<ILayoutViewUtils> utilities(UtilsBoss::QueryUtils<ILayoutViewUtils>());
  EXPECT_TRUE(view && utilities);
  // The simulated drag takes window coordinates. Without a view the raw point is used, so the run
  // goes on after the failure recorded above.
  const PMPoint window =
      view && utilities ? utilities->ConvertSpreadToWindow(view, UIDRef(document(), Spread(spread)), at) : at;
  vchost::DraggedItem item;
  item.flavors.emplace_back(flavor, uri);
  vchost::DragOutcome outcome = vchost::DragAndDrop::Drag(document(), window, {item}, drop);
  // The commands must be read here, before the session runs them. Entries are appended to
  // `decided`, so a vector reused for a second drag keeps those of the first.
  for (const InterfacePtr<ICommand>& command : outcome.scheduled) {
    InterfacePtr<ICommandList> list(command, UseDefaultIID());
    for (int32 index = 0; decided != nullptr && list && index < list->GetCommandCount(); ++index) {
      InterfacePtr<IDropURICmdData> data(list->GetNthCommand(index), UseDefaultIID());
      // The list may hold commands that are not URI drops; they carry no such data and are passed
      // over.
      if (!data) continue;
      decided->push_back(Decided{data->GetMode(), data->GetDropPoint(),
                                 data->GetHitFrame() != nullptr ? GetUID(data->GetHitFrame()) : kInvalidUID,
                                 data->GetURI().GetURI().GetSystemString()});
    }
  }
  // Gives up the references before the run; callers therefore get an outcome with no scheduled
  // commands and have to look at `decided`.
  outcome.scheduled.clear();
  // Throws away failures left from earlier work, so that the second call below returns only those
  // of this run.
  vchost::ScheduledCommands::TakeFailures();
  session().RunUntilIdle();
  std::vector<vchost::ScheduledCommandFailure> failed = vchost::ScheduledCommands::TakeFailures();
  // Unlike `decided`, `failures` is overwritten, and a caller that passes it must check it, since
  // nothing fails the test then.
  if (failures != nullptr) {
    *failures = std::move(failed);
    return outcome;
  }
  for (const vchost::ScheduledCommandFailure& failure : failed) {
    ADD_FAILURE() << "the drop of " << uri << " failed: " << failure.code << " " << failure.message;
  }
  return outcome;
}

UID DropTest::ContentLinkOf(UID frame) {
  InterfacePtr<IFramePlacement> placement(document(), frame, UseDefaultIID());
  return placement ? placement->GetContentLink() : kInvalidUID;
}

std::vector<UID> DropTest::PlaceGunItems() {
  std::vector<UID> items;
  InterfacePtr<IPlaceGun> gun(document(), document()->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; gun && index < gun->GetItemCount(); ++index) items.push_back(gun->GetNthItem(index));
  return items;
}

std::vector<UID> DropTest::ItemsOnSpread(int32 spread) {
  std::vector<UID> items;
  // The spread's children are its layers and their children the items; anything nested inside an
  // item is not listed.
  for (UID layer : ChildrenOf(document(), Spread(spread))) {
    for (UID item : ChildrenOf(document(), layer)) items.push_back(item);
  }
  return items;
}

std::vector<UID> DropTest::AnchoredIn(UID textFrame) {
  InterfacePtr<ITextFrame> frame(document(), textFrame, UseDefaultIID());
  // Anchored items hang below the story in the hierarchy, not below the frame that shows it.
  return frame ? ChildrenOf(document(), frame->GetStory()) : std::vector<UID>();
}

std::u16string DropTest::StoryText(UID textFrame) {
  InterfacePtr<ITextFrame> frame(document(), textFrame, UseDefaultIID());
  InterfacePtr<ITextModel> story(document(), frame ? frame->GetStory() : kInvalidUID, UseDefaultIID());
  return story ? story->GetText().u16() : std::u16string();
}

PMRect DropTest::BoundsOf(UID item) {
  InterfacePtr<IGeometry> geometry(document(), item, UseDefaultIID());
  return geometry ? geometry->GetBounds() : PMRect();
}

int32 DropTest::CurrentSpread() {
  InterfacePtr<ILayoutControlData> layout(ViewOf(document()), UseDefaultIID());
  if (!layout) return 0;
  InterfacePtr<ISpreadList> spreads(document(), document()->GetRootUID(), UseDefaultIID());
  for (int32 index = 0; spreads && index < spreads->GetSpreadCount(); ++index) {
    // Matches by UID and undoes Spread's numbering: a match at index 0 gives 1, which leaves 0
    // free to mean that no spread was found.
    if (spreads->GetNthSpreadUID(index) == layout->GetSpreadRef().GetUID()) return index + 1;
  }
  return 0;
}

URI DropTest::MarkerURI() {
  InterfacePtr<IDropURILinkStatus> marker(document(), document()->GetRootUID(), UseDefaultIID());
  return marker ? marker->GetURI() : URI();
}

int32 DropTest::UndoSteps() const { return CmdUtils::UndoStepCount(document()); }
