// DropURICmd on its own, processed as the drop's composite command would:
// snippets and InCopy stories placed freely even onto a frame, mode 3
// leaving the place gun loaded, a failed import resetting the dropped-URI
// marker, a marker another drop took over left alone. The content comes
// from local files (the test provider's scheme "vctest"), so the format of
// each file is its extension's.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "IDropURILinkStatus.h"
#include "IFramePlacement.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "INewFrameCmdData.h"
#include "IPlaceGun.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISession.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
#include "UtilsBoss.h"
#include "VarnelConnectorUIID.h"
#include "dropcmd/IDropURICmdData.h"
#include "vctest/TempFolder.h"

namespace {

constexpr PMRect kFrame{100, 100, 300, 300};
// Inside kFrame but away from its corner at (100, 100), so an item placed at the point can be told
// from one fitted to the frame.
constexpr PMPoint kInFrame{150, 160};

// Each test gets its own session and document, and the helpers work on that document's first
// spread and active layer. The drop command is processed directly here, with no drag and no
// scheduling before it.
class DropCommandTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override {
    return MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnector.so"), vctest::ProductPlugIn("VarnelConnectorUI.so"),
                              vctest::TestPlugIn("link-factory", "TestLinkFactoryPlugIn.so")});
  }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    document_ = session().NewDocument().GetDataBase();
    // A fatal failure in SetUp skips the test body, so the tests can use the document without
    // checking it.
    ASSERT_NE(document_, nullptr);
  }
  void TearDown() override {
    // TearDown runs even when SetUp failed halfway, hence both checks. The document is closed
    // while the session still exists, before the base class takes its turn.
    if (HasSession() && document_ != nullptr) session().CloseDocument(document_);
    HostTest::TearDown();
  }

  // The parent for new frames and the target of every drop in this fixture. It is an empty
  // reference when the spread or the layer list is missing.
  UIDRef Layer() {
    InterfacePtr<ISpreadList> spreads(document_, document_->GetRootUID(), UseDefaultIID());
    InterfacePtr<ILayerList> layers(document_, document_->GetRootUID(), UseDefaultIID());
    InterfacePtr<ISpread> spread(document_, spreads ? spreads->GetNthSpreadUID(0) : kInvalidUID, UseDefaultIID());
    if (!spread || !layers) return UIDRef();
    return UIDRef(document_, spread->GetSpreadLayer(layers->GetActiveLayer()));
  }
  UID AddFrame(IFramePlacement::FrameKind kind, const PMRect& bounds, const std::string& text = "") {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
    InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
    if (!data) return kInvalidUID;
    data->Set(kind, Layer(), bounds, WideString(text));
    EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
    return data->GetFrame();
  }
  UID AddGraphicFrame() { return AddFrame(IFramePlacement::kGraphicFrame, kFrame); }
  // A text frame whose story is `text`, with the caret of the document's
  // layout view at `caret` in it.
  UID AddSelectedTextFrame(const std::string& text, int32 caret) {
    // Lies below kFrame, which ends at 300 while this starts at 400, so kInFrame is never over the
    // text frame.
    const UID frame = AddFrame(IFramePlacement::kTextFrame, PMRect(100, 400, 400, 600), text);
    InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
    InterfacePtr<ILayoutView> view(views ? views->QueryLayoutView(document_) : nullptr);
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    InterfacePtr<ISelectionManager> selection(utilities ? utilities->QueryViewSelectionManager(view) : nullptr);
    // The same index as start and end makes an empty selection, a caret: 5 in "Hello world" is
    // between "Hello" and the blank.
    EXPECT_TRUE(selection && selection->SelectText(UIDRef(document_, frame), caret, caret) == kSuccess);
    return frame;
  }
  std::u16string StoryText(UID textFrame) {
    InterfacePtr<ITextFrame> frame(document_, textFrame, UseDefaultIID());
    InterfacePtr<ITextModel> story(document_, frame ? frame->GetStory() : kInvalidUID, UseDefaultIID());
    return story ? story->GetText().u16() : std::u16string();
  }
  // A "vctest" URI of a new file `name`; `query` is added as the URI's query.
  std::string Content(const std::string& name, const std::string& query = "") {
    // An absolute path starts with a slash, so the URI has three of them and no host. The file's
    // text names the file, which lets a test recognise imported words.
    std::string uri = "vctest://" + folder_.writeFile(name, "content of " + name).string();
    if (!query.empty()) uri += "?" + query;
    return uri;
  }

  // Processes a drop command for `uri` in `mode`, with `frame` under the
  // point; its result. The global error stays as the command left it.
  // `placements`, when given, gets what the command says it placed.
  ErrorCode Drop(const std::string& uri, int32 mode, UID frame = kInvalidUID, PMPoint point = kInFrame,
                 std::vector<DropPlacement>* placements = nullptr) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kDropURICmdBoss));
    InterfacePtr<IDropURICmdData> data(command, UseDefaultIID());
    if (!data) {
      ADD_FAILURE() << "no drop command";
      return kFailure;
    }
    // The default kInvalidUID stands for a drop with no frame under the point.
    InterfacePtr<IFramePlacement> hitFrame(document_, frame, UseDefaultIID());
    data->Set(point, Layer(), URI(WideString(uri)), 1, UIDRef(document_, document_->GetRootUID()), hitFrame, mode);
    const ErrorCode result = CmdUtils::ProcessCommand(command);
    // Copied after processing, whatever the result, so a failed drop also replaces what an earlier
    // call left in the vector.
    if (placements != nullptr) *placements = data->GetPlacements();
    return result;
  }

  UID ContentLinkOf(UID frame) {
    InterfacePtr<IFramePlacement> placement(document_, frame, UseDefaultIID());
    return placement ? placement->GetContentLink() : kInvalidUID;
  }
  // In child order; the tests rely on a newly placed item coming last.
  std::vector<UID> OnLayer() {
    std::vector<UID> items;
    InterfacePtr<IHierarchy> layer(Layer(), UseDefaultIID());
    for (int32 index = 0; layer && index < layer->GetChildCount(); ++index) items.push_back(layer->GetChildUID(index));
    return items;
  }
  int32 GunCount() {
    InterfacePtr<IPlaceGun> gun(document_, document_->GetRootUID(), UseDefaultIID());
    // -1 sets a missing interface apart from an empty gun, so an expected 0 cannot pass by
    // accident.
    return gun ? gun->GetItemCount() : -1;
  }
  InterfacePtr<IDropURILinkStatus> Marker() {
    // Hands out the interface itself, not a copy of its state: a test can keep the pointer and see
    // what a later drop does to the marker.
    return InterfacePtr<IDropURILinkStatus>(document_, document_->GetRootUID(), UseDefaultIID());
  }
  int32 LinkCount() {
    InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
    return links ? links->GetLinkCount() : -1;
  }

  // Not owned through this pointer; TearDown closes the document by way of the session.
  IDataBase* document_ = nullptr;
  // As a member it outlives TearDown, so the folder object is still there when the document is
  // closed.
  vctest::TempFolder folder_;
};

TEST_F(DropCommandTest, SnippetsAndInCopyStoriesArePlacedFreelyEvenOntoAFrame) {
  struct Case {
    const char* file;
    bool intoFrame;
  };
  const std::vector<Case> cases{
      {"layout.idms", false},  // InDesignSnippetFile
      {"story.icml", false},   // InCopyMarkup
      {"story.incx", false},   // InCopyInterchange
      {"photo.png", true},
  };
  // All cases share one document and items pile up, so counts are compared with `before`. The
  // first case goes from 1 item to 2, the second from 3 to 4, the third from 5 to 6; the picture
  // stays at 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const UID frame = AddGraphicFrame();
    // Taken after the frame was added, so that the difference shows only what the drop did.
    const std::vector<UID> before = OnLayer();
    ASSERT_EQ(Drop(Content(c.file), kDropModeIntoFrame, frame), kSuccess);
    EXPECT_EQ(GunCount(), 0);
    if (c.intoFrame) {
      EXPECT_NE(ContentLinkOf(frame), kInvalidUID);
      // An unchanged count means that the content went into the frame and no item of its own
      // stayed on the layer.
      EXPECT_EQ(OnLayer().size(), before.size());
      continue;
    }
    EXPECT_EQ(ContentLinkOf(frame), kInvalidUID) << "the frame is left as it was";
    const std::vector<UID> after = OnLayer();
    ASSERT_EQ(after.size(), before.size() + 1);
    // Safe to take the last one only because the size check above has shown that exactly one item
    // was added.
    InterfacePtr<IFramePlacement> placed(document_, after.back(), UseDefaultIID());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetFrameBounds().LeftTop(), kInFrame) << "placed at the drop point";
  }
}

TEST_F(DropCommandTest, FreePlacementPutsTheItemAtTheDropPoint) {
  // A point other than the default, so a command that ignored its drop point would fail here.
  ASSERT_EQ(Drop(Content("free.png"), kDropModePlaceFreely, kInvalidUID, PMPoint(40, 50)), kSuccess);
  const std::vector<UID> items = OnLayer();
  ASSERT_EQ(items.size(), 1U);
  InterfacePtr<IFramePlacement> placed(document_, items[0], UseDefaultIID());
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->GetFrameBounds().LeftTop(), PMPoint(40, 50));
  EXPECT_NE(placed->GetContentLink(), kInvalidUID);
  EXPECT_EQ(GunCount(), 0) << "what was placed left the gun";
}

TEST_F(DropCommandTest, ModeThreeLeavesTheItemLoadedInThePlaceGun) {
  // A frame is passed although this mode must not fill it; that shows the mode decides, not what
  // lies under the point.
  const UID frame = AddGraphicFrame();
  ASSERT_EQ(Drop(Content("loaded.png"), kDropModeLoadPlaceGun, frame), kSuccess);
  EXPECT_EQ(GunCount(), 1);
  EXPECT_EQ(ContentLinkOf(frame), kInvalidUID);
  EXPECT_EQ(OnLayer().size(), 1U) << "only the frame";
  EXPECT_EQ(LinkCount(), 1) << "the loaded item's link";
}

// Into the text selection the import provider places; what it cannot start
// (no provider serves the URI) leaves the document as it was, without error.
TEST_F(DropCommandTest, IntoTheTextSelectionTheImportProviderPlaces) {
  struct Case {
    const char* name;
    std::string uri;
    bool placed;
  };
  const std::vector<Case> cases{
      {"a picture", Content("inline.png"), true},
      {"a URI no provider serves", "nothing-serves:///inline.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new frame for each case, because the first one changes its story's text.
    const UID frame = AddSelectedTextFrame("Hello world", 5);
    // Read after the frame was made, so its own undo step is not counted as the drop's.
    const int32 stepsBefore = CmdUtils::UndoStepCount(document_);
    const int32 linksBefore = LinkCount();
    // Success is expected in both cases: an import that cannot start is no error in this mode.
    EXPECT_EQ(Drop(c.uri, kDropModeIntoText, frame), kSuccess);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_EQ(GunCount(), 0);
    if (c.placed) {
      // The anchored picture takes one character in the story: the 5 of "Hello", the anchor, then
      // the 6 of " world", 12 in all.
      EXPECT_EQ(StoryText(frame), std::u16string(u"Hello") + ITextModel::kAnchorCharacter + u" world");
      // Import, link and anchoring together make a single undo step.
      EXPECT_EQ(CmdUtils::UndoStepCount(document_), stepsBefore + 1);
      EXPECT_EQ(LinkCount(), linksBefore + 1);
    } else {
      EXPECT_EQ(StoryText(frame), u"Hello world");
      EXPECT_EQ(LinkCount(), linksBefore);
    }
    InterfacePtr<IDropURILinkStatus> marker = Marker();
    ASSERT_TRUE(marker);
    // The marker has to be free again even when nothing was placed.
    EXPECT_FALSE(marker->HasURI());
  }
}

TEST_F(DropCommandTest, AFailedImportPlacesNothingAndResetsTheMarker) {
  const UID frame = AddGraphicFrame();
  // The path is in the test folder but the file is never written, so the scheme is one the
  // provider serves and the import itself fails. That differs from a URI without a provider, which
  // ends without error.
  const std::string missing = "vctest://" + (folder_.path() / "missing.png").string();
  const int32 stepsBefore = CmdUtils::UndoStepCount(document_);
  for (int32 mode : {kDropModeIntoFrame, kDropModeLoadPlaceGun, kDropModePlaceFreely}) {
    SCOPED_TRACE(mode);
    const ErrorCode result = Drop(missing, mode, frame);
    EXPECT_NE(result, kSuccess);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), result) << "the import's error";
    // The command leaves the global error set. Without this reset the next mode would start with
    // the old error, and its check could pass on that.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // One frame serves all three modes, since each failure must leave it empty; the counts can be
    // compared with plain 0 for the same reason.
    EXPECT_EQ(ContentLinkOf(frame), kInvalidUID);
    EXPECT_EQ(GunCount(), 0);
    EXPECT_EQ(LinkCount(), 0);
    InterfacePtr<IDropURILinkStatus> marker = Marker();
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->HasURI());
  }
  // Checked once after the three failed drops, none of which may leave an undo step.
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), stepsBefore);
}

TEST_F(DropCommandTest, AMarkerAnotherDropTookOverIsLeftAlone) {
  const std::string other = "vctest:///the/other/drop.png";
  // The "remark" query ends up with the marker holding `other` instead of the dropped URI, as if a
  // second drop had claimed it during the import. The command may reset the marker only while it
  // holds its own URI.
  ASSERT_EQ(Drop(Content("first.png", "remark=" + other), kDropModeLoadPlaceGun), kSuccess);
  InterfacePtr<IDropURILinkStatus> marker = Marker();
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->GetURI(), URI(WideString(other)));

  // `other` is still in the marker when this drop starts. The drop puts its own URI there and so
  // may clear it at the end; the pointer fetched before shows the change.
  ASSERT_EQ(Drop(Content("second.png"), kDropModeLoadPlaceGun), kSuccess);
  EXPECT_FALSE(marker->HasURI()) << "a drop of its own URI resets it";
}

}  // namespace

namespace {

// The command says what it placed, as it left it: the imported item (placed,
// anchored or loaded), the frame that took the content with its link, the
// text put in where nothing was selected; nothing when the import failed.
TEST_F(DropCommandTest, TheCommandSaysWhatItPlaced) {
  using Kind = DropPlacement::Kind;
  // Shared by all the steps below; each drop replaces its contents, so every size is that of one
  // drop.
  std::vector<DropPlacement> placed;

  ASSERT_EQ(Drop(Content("said-free.png"), kDropModePlaceFreely, kInvalidUID, PMPoint(40, 50), &placed), kSuccess);
  ASSERT_EQ(placed.size(), 1U);
  EXPECT_EQ(placed[0].kind, Kind::kPageItem);
  // Holds only as long as this step comes first: the layer was empty before it, and the frames
  // added later would be listed too.
  EXPECT_EQ(OnLayer(), std::vector<UID>{placed[0].item}) << "the item placed on the layer";

  const UID frame = AddGraphicFrame();
  ASSERT_EQ(Drop(Content("said-frame.png"), kDropModeIntoFrame, frame, kInFrame, &placed), kSuccess);
  // Two entries for one file, in a fixed order: the imported item, then the frame that took its
  // content.
  ASSERT_EQ(placed.size(), 2U);
  EXPECT_EQ(placed[0].kind, Kind::kPageItem) << "the imported item, which the frame took";
  // A reported item may no longer exist, so code that walks the placements has to check the UID
  // before using it.
  EXPECT_FALSE(document_->IsValidUID(placed[0].item)) << "taken into the frame, it is gone";
  EXPECT_EQ(placed[1].kind, Kind::kFilledFrame);
  EXPECT_EQ(placed[1].item, frame);
  EXPECT_EQ(placed[1].link, ContentLinkOf(frame));
  EXPECT_NE(placed[1].link, kInvalidUID);

  ASSERT_EQ(Drop(Content("said-loaded.png"), kDropModeLoadPlaceGun, kInvalidUID, kInFrame, &placed), kSuccess);
  ASSERT_EQ(placed.size(), 1U);
  InterfacePtr<IPlaceGun> gun(document_, document_->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(gun);
  // No earlier step left an item in the gun, so its first item must be this one.
  EXPECT_EQ(placed[0].item, gun->GetFirstItem());

  const UID text = AddSelectedTextFrame("Hello world", 5);
  ASSERT_EQ(Drop(Content("said-inline.png"), kDropModeIntoText, text, kInFrame, &placed), kSuccess);
  ASSERT_EQ(placed.size(), 1U);
  EXPECT_EQ(placed[0].kind, Kind::kPageItem);
  InterfacePtr<IHierarchy> anchored(document_, placed[0].item, UseDefaultIID());
  InterfacePtr<ITextFrame> textFrame(document_, text, UseDefaultIID());
  ASSERT_TRUE(anchored && textFrame);
  // The parent is the story's UID, not the frame's.
  EXPECT_EQ(anchored->GetParentUID(), textFrame->GetStory()) << "anchored in the selected text";

  // The caret is at 6, after the blank and before "world", so the position reported below must be
  // 6 too.
  const UID words = AddSelectedTextFrame("Hello world", 6);
  ASSERT_EQ(Drop(Content("said-words.txt"), kDropModeIntoText, words, kInFrame, &placed), kSuccess);
  InterfacePtr<ITextFrame> wordsFrame(document_, words, UseDefaultIID());
  ASSERT_TRUE(wordsFrame);
  ASSERT_EQ(placed.size(), 1U);
  // The .txt extension makes this a text import: the entry carries the story, the position and the
  // words instead of a page item.
  EXPECT_EQ(placed[0].kind, Kind::kText);
  EXPECT_EQ(placed[0].story, wordsFrame->GetStory());
  EXPECT_EQ(placed[0].position, 6);
  EXPECT_EQ(placed[0].text, "content of said-words.txt");

  // `placed` still holds the text entry of the step before, so finding it empty shows that the
  // failed command reported an empty list.
  const std::string missing = "vctest://" + (folder_.path() / "said-missing.png").string();
  EXPECT_NE(Drop(missing, kDropModePlaceFreely, kInvalidUID, kInFrame, &placed), kSuccess);
  // Clears the import's error before TearDown closes the document.
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  EXPECT_TRUE(placed.empty());
}

}  // namespace
