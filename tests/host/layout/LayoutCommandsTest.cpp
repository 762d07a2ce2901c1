// The layout's commands: frames, spreads and layers made and undone, the
// composite command with and without stopping at a failure, and documents
// written before layers existed.
#include <gtest/gtest.h>

#include <cstring>

#include "CPMUnknown.h"
#include "ICommandList.h"
#include "IBoolData.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IFramePlacement.h"
#include "IGeometry.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ISession.h"
#include "IStringData.h"
#include "ITextModel.h"
#include "LayoutFixture.h"
#include "databases/DatabaseFile.h"

namespace {

using LayoutCommandsTest = vctest::LayoutTest;

// Runs the layout's commands and checks what each leaves in the document, in the undo list and in
// the global error. Composite and FrameCommand prepare commands without processing them, so that
// tests can combine working and failing ones. A failing command must leave no items and no undo
// step, and a working one must come back from redo under the same UIDs. The last part builds a
// database image in the older format by hand, opens it, and follows the upgraded document through
// saving and reopening.
TEST_F(LayoutCommandsTest, TheFrameCommandRefusesWhatItCannotMake) {
  struct Case {
    const char* what;
    int32 kind;
    UID layer;
    PMRect bounds;
    std::string text;
    const char* message;
  };
  const UID layer = TargetLayer(Spread(0));
  // The row's text is a std::string, so the character, a UTF-16 unit, is converted first; the
  // WideString made in the loop turns it back.
  const std::string anchor = WideString(std::u16string(1, ITextModel::kAnchorCharacter)).GetSystemString();
  // The second row has its bottom above its top, 50 - 60 = -10, so negative sizes are covered
  // along with zero. The page in the third row is a valid object of the wrong kind. The kind is
  // held as an int32 so that 4, which is no known kind, can be cast into the command's data.
  const Case cases[] = {
      {"no width", IFramePlacement::kGraphicFrame, layer, PMRect(10, 10, 10, 50), "", "width and height"},
      {"no height", IFramePlacement::kTextFrame, layer, PMRect(10, 60, 50, 50), "", "width and height"},
      {"a page for a layer", IFramePlacement::kGraphicFrame, FirstPage(), PMRect(0, 0, 5, 5), "", "no spread layer"},
      {"an unknown kind", 4, layer, PMRect(0, 0, 5, 5), "", "unknown frame kind 4"},
      {"the anchor character in the text", IFramePlacement::kTextFrame, layer, PMRect(0, 0, 5, 5), "a" + anchor, "U+FFFC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
    InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
    data->Set(static_cast<IFramePlacement::FrameKind>(c.kind), UIDRef(document_, c.layer), c.bounds, WideString(c.text));
    EXPECT_NE(CmdUtils::ProcessCommand(command), kSuccess);
    // Read before the error is cleared below; clearing it also keeps one row's failure out of the
    // next.
    const std::string message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // The command reports the new frame through its data, so after a refusal this must still be
    // the invalid UID.
    EXPECT_EQ(data->GetFrame(), kInvalidUID);
  }
  EXPECT_TRUE(FirstLayerItems().empty());
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 0);
}

TEST_F(LayoutCommandsTest, MakingAFrameIsUndoneAndRedoneWithItsStory) {
  const UID frame = NewFrame(IFramePlacement::kTextFrame, TargetLayer(Spread(0)), PMRect(0, 0, 100, 100), "words");
  ASSERT_NE(frame, kInvalidUID);
  InterfacePtr<IFramePlacement> placement(document_, frame, UseDefaultIID());
  // The story is an object of its own, made along with the frame. Its UID is noted now because the
  // frame cannot be asked once it is undone.
  const UID story = placement->GetStory();
  // Released before the undo, which removes the object it points to.
  placement.reset();
  EXPECT_EQ(CmdUtils::UndoStepName(document_), "New Frame");
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_TRUE(FirstLayerItems().empty());
  EXPECT_FALSE(document_->IsValidUID(frame));
  EXPECT_FALSE(document_->IsValidUID(story));
  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  EXPECT_EQ(FirstLayerItems(), std::vector<UID>{frame});
  // Fetched by the UID noted before the undo: redo has to bring back the story under its old
  // number and with its text, not just an empty frame.
  InterfacePtr<ITextModel> model(document_, story, UseDefaultIID());
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetText(), WideString("words"));
}

TEST_F(LayoutCommandsTest, ANewLayerIsOnTopOfEverySpreadAndActiveUntilUndone) {
  // Made before the layer, so the command has to add a spread layer to two existing spreads and
  // not just to the first.
  const UID second = AddSpread();
  InterfacePtr<ILayerList> layers(document_, document_->GetRootUID(), UseDefaultIID());
  const UID first = layers->GetNthLayer(0);
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewLayerCmdBoss));
  command->SetTarget(document_);
  InterfacePtr<IStringData> name(command, UseDefaultIID());
  name->Set(PMString("Pictures"));
  ASSERT_EQ(Process(command), kSuccess);
  ASSERT_EQ(layers->GetLayerCount(), 2);
  const UID added = layers->GetNthLayer(1);
  EXPECT_EQ(layers->GetActiveLayer(), added);
  InterfacePtr<IDocumentLayer> data(document_, added, UseDefaultIID());
  EXPECT_EQ(data->GetName(), WideString("Pictures"));
  for (UID spread : {Spread(0), second}) {
    InterfacePtr<ISpread> spreadData(document_, spread, UseDefaultIID());
    // Children are listed from bottom to top, so the new layer's spread layer comes last.
    EXPECT_EQ(Children(spread), (std::vector<UID>{spreadData->GetSpreadLayer(first), spreadData->GetSpreadLayer(added)}));
  }
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(layers->GetLayerCount(), 1);
  EXPECT_EQ(layers->GetActiveLayer(), first);
  // The undo takes back the layer alone: the second spread, from an earlier step, stays and is
  // left with its one spread layer.
  EXPECT_EQ(Children(second).size(), 1u);
  // A second spread made after the layer exists gets a spread layer for each.
  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  const UID third = AddSpread();
  EXPECT_EQ(Children(third).size(), 2u);
}

// Builds a composite of `commands` with the stop-on-failure option `stop`.
InterfacePtr<ICommand> Composite(const std::vector<ICommand*>& commands, bool stop, const char* name) {
  InterfacePtr<ICommand> composite(CmdUtils::CreateCommand(kCompositeCmdBoss));
  InterfacePtr<ICommandList> list(composite, UseDefaultIID());
  // The option is asked for by its own ID, not by the default one of IBoolData.
  InterfacePtr<IBoolData> option(composite, IID_ISTOPONFAILUREBOOLDATA);
  option->Set(stop ? kTrue : kFalse);
  // One test passes in a command whose own pointer is gone before the composite is processed, so
  // the list has to hold a reference itself.
  for (ICommand* command : commands) list->AppendCommand(command);
  composite->SetName(PMString(name));
  return composite;
}

// Only fills in the command. The caller decides whether to process it or put it into a composite,
// and empty bounds make one that is sure to fail.
InterfacePtr<ICommand> FrameCommand(IDataBase* document, UID layer, const PMRect& bounds) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
  InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
  data->Set(IFramePlacement::kGraphicFrame, UIDRef(document, layer), bounds, WideString());
  return command;
}

TEST_F(LayoutCommandsTest, ACompositeCommandIsOneStepUnderItsName) {
  const UID layer = TargetLayer(Spread(0));
  InterfacePtr<ICommand> first = FrameCommand(document_, layer, PMRect(0, 0, 10, 10));
  InterfacePtr<ICommand> second = FrameCommand(document_, layer, PMRect(20, 0, 30, 10));
  InterfacePtr<ICommand> composite = Composite({first, second}, true, "Two Frames");
  ASSERT_EQ(Process(composite), kSuccess);
  EXPECT_EQ(FirstLayerItems().size(), 2u);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1);
  EXPECT_EQ(CmdUtils::UndoStepName(document_), "Two Frames");
  // A single undo removes both frames, since the two commands went into one step.
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_TRUE(FirstLayerItems().empty());

  // Without a name of its own the step takes its first named command's.
  InterfacePtr<ICommand> unnamed =
      Composite({FrameCommand(document_, layer, PMRect(0, 0, 10, 10)).get()}, true, "");
  ASSERT_EQ(Process(unnamed), kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepName(document_), "New Frame");
}

TEST_F(LayoutCommandsTest, ACompositeCommandFailsWithItsFirstFailureAndStopsThereOnlyWhenAsked) {
  const UID second = AddSpread();
  InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILayoutView> view(views->QueryLayoutView(document_));
  InterfacePtr<ILayoutControlData> control(view, UseDefaultIID());
  // The two rounds run the same three commands and differ in the option alone.
  for (bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopping at the failure" : "running on");
    // The view's spread is not rolled back, so the start has to be set again for each round.
    // Without that, a leftover value could be taken for the result.
    control->SetSpreadRef(UIDRef(document_, Spread(0)));
    // A frame that is made, one that cannot be, and a view change that undo
    // would not take back: whether it ran shows whether the list went on.
    InterfacePtr<ICommand> made = FrameCommand(document_, TargetLayer(Spread(0)), PMRect(0, 0, 10, 10));
    InterfacePtr<ICommand> failing = FrameCommand(document_, TargetLayer(Spread(0)), PMRect(0, 0, 0, 0));
    InterfacePtr<ICommand> setSpread(CmdUtils::CreateCommand(kSetSpreadCmdBoss));
    InterfacePtr<ILayoutCmdData> data(setSpread, UseDefaultIID());
    // The view's control data says where to set the spread; which spread it is comes from the item
    // list.
    data->Set(document_, control);
    setSpread->SetItemList(UIDList(UIDRef(document_, second)));
    InterfacePtr<ICommand> composite = Composite({made, failing, setSpread}, stop, "Mixed");
    EXPECT_NE(CmdUtils::ProcessCommand(composite), kSuccess);
    const std::string message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    // In the round that runs on, the spread command succeeds after the failure. The message must
    // still be that of the failed frame.
    EXPECT_NE(message.find("width and height"), std::string::npos) << "the first failure's message: " << message;
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_TRUE(FirstLayerItems().empty()) << "the frame made went with the rollback";
    // Stopping leaves the view on the first spread; running on moves it to the second, even though
    // the composite as a whole fails and the frame is rolled back.
    EXPECT_EQ(control->GetSpreadRef().GetUID(), stop ? Spread(0) : second);
  }
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1) << "only the spread added";
}

// A document as a host wrote it before layers: its spread held its page,
// the page held the page items, and the document interface had the host's
// own number.
host::DatabaseImage LegacyImage() {
  // Four bytes, lowest first: uid(7) is 07 00 00 00. Counts are written with it as well as UIDs.
  auto uid = [](uint32 value) {
    std::string bytes;
    for (int index = 0; index < 4; ++index) bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    return bytes;
  };
  // Copies the eight bytes of the double as they lie in memory; a rectangle is four of these, in
  // the order left, top, right, bottom.
  auto real = [](double value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
  };
  auto rect = [&](double l, double t, double r, double b) { return real(l) + real(t) + real(r) + real(b); };
  host::DatabaseImage image;
  image.version = 2;
  image.kind = host::DatabaseKind::kDocument;
  image.root = 1;
  // One past the highest UID used below, so that objects made on opening do not collide with the
  // six listed here.
  image.next = 7;
  // The root's document interface stands under the old number and holds the UID of the workspace,
  // object 2. The spread list is a count followed by the UIDs: one spread, object 3.
  image.objects.push_back({1, kDocBoss,
                           {{PMIID{0xF0000C}, kDocumentImpl, uid(2)},
                            {IID_ISPREADLIST, kSpreadListImpl, uid(1) + uid(3)},
                            {IID_ILINKMANAGER, kLinkManagerImpl, uid(0) + uid(0)}}});
  image.objects.push_back({2, kDocWorkspaceBoss, {}});
  image.objects.push_back({3, kSpreadBoss, {{IID_IHIERARCHY, kHierarchyImpl, uid(0) + uid(1) + uid(4)}}});
  // Hierarchy data is the parent, the number of children and then the children. The spread has no
  // parent and one child, page 4; the page below names 3 as its parent and has the two children 5
  // and 6. Both ends of each relation have to agree.
  image.objects.push_back({4, kPageBoss,
                           {{IID_IHIERARCHY, kHierarchyImpl, uid(3) + uid(2) + uid(5) + uid(6)},
                            {IID_IGEOMETRY, kGeometryImpl, rect(0, 0, 612, 792)}}});
  image.objects.push_back({5, kGraphicPageItemBoss,
                           {{IID_IHIERARCHY, kHierarchyImpl, uid(4) + uid(0)},
                            {IID_IGEOMETRY, kGeometryImpl, rect(36, 36, 180, 180)},
                            {IID_IPAGEITEMLINK, kPageItemLinkImpl, uid(0)}}});
  // This item starts at x = 700, while the page is 612 wide, so it lies beside the page although
  // the old tree hangs it beneath it. The upgrade must carry it over too, with its bounds
  // unchanged.
  image.objects.push_back({6, kGraphicPageItemBoss,
                           {{IID_IHIERARCHY, kHierarchyImpl, uid(4) + uid(0)},
                            {IID_IGEOMETRY, kGeometryImpl, rect(700, 36, 800, 100)},
                            {IID_IPAGEITEMLINK, kPageItemLinkImpl, uid(0)}}});
  return image;
}

TEST_F(LayoutCommandsTest, ADocumentWrittenBeforeLayersOpensWithItsItemsOnAFirstLayer) {
  const std::string bytes = host::EncodeDatabaseImage(LegacyImage());
  const std::string path = home().folder().writeFile("legacy.vcdoc", bytes).string();
  std::string error;
  document_ = session().OpenDocument(path, error);
  ASSERT_NE(document_, nullptr) << error;
  EXPECT_FALSE(document_->IsModified()) << "the rebuilt tree is what the file holds";

  InterfacePtr<IDocument> root(document_, document_->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(root) << "the document interface is found under its number";
  EXPECT_EQ(root->GetDocWorkSpace().GetUID(), 2u);
  ASSERT_EQ(Children(document_->GetRootUID()), std::vector<UID>{3});
  // The page still belongs to its spread but is no longer its child in the tree: the spread's one
  // child is now the spread layer, and the items have moved there in their old order.
  EXPECT_EQ(Pages(3), std::vector<UID>{4});
  EXPECT_TRUE(Children(4).empty()) << "the page no longer holds items";
  const UID layer = TargetLayer(3);
  ASSERT_NE(layer, kInvalidUID);
  EXPECT_EQ(Children(3), std::vector<UID>{layer});
  EXPECT_EQ(Children(layer), (std::vector<UID>{5, 6}));
  InterfacePtr<IFramePlacement> item(document_, 6, UseDefaultIID());
  // Found by way of the new parent, so this also shows that the item's own link upwards was
  // changed and not just the layer's list of children.
  EXPECT_EQ(item->GetSpread(), 3u);
  EXPECT_EQ(item->GetFrameBounds(), PMRect(700, 36, 800, 100));

  const std::string saved = (home().path() / "saved.vcdoc").string();
  ASSERT_EQ(session().SaveDocument(document_, saved, error), kSuccess) << error;
  // Saving goes to another path, so the file that was opened must still match byte for byte.
  EXPECT_EQ(vctest::TempFolder::readFile(path), bytes) << "the old file is left as it was";
  session().CloseDocument(document_);
  vchost::DocumentFileReport report;
  ASSERT_TRUE(vchost::HostSession::ReadDocumentFileReport(saved, report, error)) << error;
  // The copy is written in the current format, not in version 2 as it was read.
  EXPECT_EQ(report.formatVersion, host::kDatabaseFormatVersion);
  document_ = session().OpenDocument(saved, error);
  ASSERT_NE(document_, nullptr) << error;
  // Items keep their UIDs through the upgrade, the saving and the second opening. As the copy
  // already has its layer, opening it must not add another.
  EXPECT_EQ(Children(TargetLayer(3)), (std::vector<UID>{5, 6}));
  InterfacePtr<ILayerList> layers(document_, document_->GetRootUID(), UseDefaultIID());
  EXPECT_EQ(layers->GetLayerCount(), 1) << "upgraded once";
}

}  // namespace
