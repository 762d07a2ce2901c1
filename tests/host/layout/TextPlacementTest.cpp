// Stories and the text selection: the story's text with its anchored items,
// the host's Place into a text selection (a graphic anchored in the text,
// plain text inserted, a range replaced), undo and redo of it, and stories
// kept across reopening.
#include <gtest/gtest.h>

#include "CPMUnknown.h"
#include "IFramePlacement.h"
#include "IImportProvider.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "IPageItemLink.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISession.h"
#include "ITextModel.h"
#include "ITextSelectionSuite.h"
#include "LayoutFixture.h"
#include "UtilsBoss.h"

namespace {

// Exercises a story whose anchored items each occupy one character of its text, so that text
// positions, child order and selection ranges move together. The fixture puts "Hello world" in one
// text frame and hands out the view's selection manager and import provider. Tests usually select
// a range, call Place and then compare Text() and Selected() with worked positions. The selection
// is shared state: it decides where a placement goes, and a placement moves it.
const std::u16string kAnchor(1, ITextModel::kAnchorCharacter);

class TextPlacementTest : public vctest::LayoutTest {
 protected:
  // The story is looked up through the new frame, and the selection manager through the view, so
  // each step needs the one before it. The closing assertion stops a test from running with a
  // missing interface.
  void SetUp() override {
    LayoutTest::SetUp();
    frame_ = NewFrame(IFramePlacement::kTextFrame, TargetLayer(Spread(0)), PMRect(50, 50, 400, 300), "Hello world");
    ASSERT_NE(frame_, kInvalidUID);
    InterfacePtr<IFramePlacement> frame(document_, frame_, UseDefaultIID());
    story_ = frame->GetStory();
    InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
    view_.reset(views->QueryLayoutView(document_));
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    selection_.reset(utilities->QueryViewSelectionManager(view_));
    provider_.reset(utilities->QueryImportProvider<IImportProvider>());
    ASSERT_TRUE(view_ && selection_ && provider_);
  }
  // The held interfaces are released before the base class takes down what they refer to.
  void TearDown() override {
    provider_.reset();
    selection_.reset();
    view_.reset();
    LayoutTest::TearDown();
  }
  // The model is queried anew on each call, so this reads whichever document document_ now points
  // to, including one that was reopened. Without a model the result is empty.
  std::u16string Text() const {
    InterfacePtr<ITextModel> model(document_, story_, UseDefaultIID());
    return model ? model->GetText().u16() : std::u16string();
  }
  // Places `uri` through the import provider; the global error is returned and cleared.
  ErrorCode Place(const std::string& uri, IImportProvider::Placed& placed, bool replace = false) {
    // The outcome is read from the global error code after the call. The created UIDs come back
    // through placed.
    provider_->ImportURIAndReport(URI(WideString(uri)), document_, replace ? kTrue : kFalse, IImportProvider::kMinimalUI,
                                  0, 0, 0, placed);
    const ErrorCode error = ErrorUtils::PMGetGlobalErrorCode();
    // The code is global and would otherwise carry over into the next command, so a test that
    // expects a refusal can go on working.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return error;
  }
  // Character positions with end exclusive. Equal values are a caret, so {0, 5} covers "Hello" and
  // {5, 5} sits just after it.
  struct Range {
    int32 start;
    int32 end;
    bool operator==(const Range&) const = default;
  };
  Range Selected() const {
    UIDRef frame;
    // Starts at -1, which matches no range a test expects, so values left unwritten cannot pass
    // for a real selection.
    Range range{-1, -1};
    selection_->GetTextSelection(frame, range.start, range.end);
    return range;
  }

  UID frame_ = kInvalidUID;
  UID story_ = kInvalidUID;
  InterfacePtr<ILayoutView> view_;
  InterfacePtr<ISelectionManager> selection_;
  InterfacePtr<IImportProvider> provider_;
};

TEST_F(TextPlacementTest, AStoryKeepsItsAnchoredItemsInTextOrder) {
  InterfacePtr<ITextModel> model(document_, story_, UseDefaultIID());
  const UID first = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(0, 0, 10, 10));
  const UID second = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(0, 0, 10, 10));
  // The items go in against text order. The second lands at 5, then inserting the first at 0
  // pushes it to 6, so a child list kept in insertion order would fail below.
  ASSERT_EQ(model->InsertAnchoredItem(5, second), kSuccess);
  ASSERT_EQ(model->InsertAnchoredItem(0, first), kSuccess);
  // Each anchor counts as one character: anchors at 0 and 6, "Hello" at 1 to 5, " world" at 7 to
  // 12, 13 characters in all.
  EXPECT_EQ(Text(), kAnchor + u"Hello" + kAnchor + u" world");
  EXPECT_EQ(Children(story_), (std::vector<UID>{first, second}));
  EXPECT_EQ(model->GetAnchoredItem(0), first);
  EXPECT_EQ(model->GetAnchoredItem(6), second);
  EXPECT_EQ(model->GetAnchoredItem(1), kInvalidUID);
  EXPECT_EQ(model->GetAnchorPosition(second), 6);
  EXPECT_TRUE(FirstLayerItems() == std::vector<UID>{frame_}) << "anchored items left their layer";
  InterfacePtr<IFramePlacement> anchored(document_, second, UseDefaultIID());
  EXPECT_EQ(anchored->GetSpread(), Spread(0)) << "through its text frame";
  // An anchored item has no layer of its own, although its spread can still be found.
  EXPECT_EQ(anchored->GetSpreadLayer(), kInvalidUID);

  struct Case {
    const char* what;
    std::function<ErrorCode()> change;
  };
  // The story is 13 characters long here, so 99 lies outside it and 10 + 5 = 15 runs past its end.
  // The changes are stored as callables so that each one runs inside the loop under its own trace.
  const Case refused[] = {
      {"text past the end", [&] { return model->InsertText(99, WideString("x")); }},
      {"text holding the anchor character", [&] { return model->InsertText(0, WideString(kAnchor)); }},
      {"an item anchored twice", [&] { return model->InsertAnchoredItem(3, first); }},
      {"a negative count", [&] { UIDList removed; return model->DeleteText(2, -1, removed); }},
      {"a range past the end", [&] { UIDList removed; return model->DeleteText(10, 5, removed); }},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(c.change(), kSuccess);
    // Compared after each refusal because the later cases and the deletion below count on these
    // exact positions.
    EXPECT_EQ(Text(), kAnchor + u"Hello" + kAnchor + u" world");
  }
  UIDList removed(document_);
  // Takes characters 3 to 7, which are "llo", the second anchor and the space. Deleting an anchor
  // removes its item too, and the item is reported in removed.
  ASSERT_EQ(model->DeleteText(3, 5, removed), kSuccess);
  EXPECT_EQ(Text(), kAnchor + u"Heworld");
  EXPECT_EQ(removed.UIDs(), std::vector<UID>{second});
  EXPECT_EQ(Children(story_), std::vector<UID>{first});
  EXPECT_EQ(model->GetText(1, 2), WideString("He"));
  // Reading past the end gives empty text, whereas changing text there is refused.
  EXPECT_TRUE(model->GetText(20, 1).IsEmpty());
}

TEST_F(TextPlacementTest, TheSelectionTakesRangesOfTheStoryOnly) {
  struct Case {
    const char* what;
    int32 start;
    int32 end;
    ErrorCode result;
    Range selected;
  };
  // The order matters, because the cases share one selection. An end of -1 means the story's end,
  // so {6, -1} becomes {6, 11}. The two refused cases expect the caret that the case before them
  // left at 11.
  const Case cases[] = {
      {"a caret", 5, 5, kSuccess, {5, 5}},
      {"a range", 0, 5, kSuccess, {0, 5}},
      {"to the end", 6, -1, kSuccess, {6, 11}},
      {"a caret at the end", -1, -1, kSuccess, {11, 11}},
      {"past the end", 3, 12, kFailure, {11, 11}},
      {"backwards", 5, 3, kFailure, {11, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(selection_->SelectText(UIDRef(document_, frame_), c.start, c.end), c.result);
    EXPECT_EQ(Selected(), c.selected);
  }
  const UID graphic = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(0, 0, 10, 10));
  EXPECT_NE(selection_->SelectText(UIDRef(document_, graphic), 0, 0), kSuccess) << "no text frame";
  // The refused graphic frame leaves the earlier text selection in place.
  EXPECT_TRUE(selection_->SelectionExists());

  InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
  InterfacePtr<ITextSelectionSuite> suite(utilities->QuerySuite<ITextSelectionSuite>(selection_));
  ASSERT_TRUE(suite);
  InterfacePtr<IFramePlacement> text(document_, frame_, UseDefaultIID());
  InterfacePtr<IFramePlacement> other(document_, graphic, UseDefaultIID());
  EXPECT_TRUE(suite->IsTextSelectionIn(text));
  EXPECT_FALSE(suite->IsTextSelectionIn(other));
  EXPECT_FALSE(suite->IsTextSelectionIn(nullptr));
  selection_->DeselectAll();
  EXPECT_FALSE(selection_->SelectionExists());
  // The suite was obtained before deselecting, so its answer has to follow the current selection.
  EXPECT_FALSE(suite->IsTextSelectionIn(text));
}

TEST_F(TextPlacementTest, PlacingIntoASelectionInsertsAGraphicOrTheTextThere) {
  struct Case {
    const char* what;
    std::string file;
    std::string content;
    Range selection;
    bool replace;
    std::u16string text;
    Range after;
  };
  // The caret ends at the start of the selection plus the length placed: ", dear" is 6 characters,
  // so 5 + 6 = 11, and a graphic counts as 1. Without replacing, a range is kept and the content
  // goes in at its start.
  const Case cases[] = {
      {"a graphic at a caret", "a.png", "png", {5, 5}, false, u"Hello" + kAnchor + u" world", {6, 6}},
      {"a graphic over a range, replacing", "a.png", "png", {0, 5}, true, kAnchor + u" world", {1, 1}},
      {"text at a caret", "t.txt", ", dear", {5, 5}, false, u"Hello, dear world", {11, 11}},
      {"text before a range, not replacing", "t.txt", "Oh ", {0, 5}, false, u"Oh Hello world", {3, 3}},
      {"text over a range, replacing", "t.txt", "Goodbye", {0, 5}, true, u"Goodbye world", {7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InterfacePtr<ITextModel> model(document_, story_, UseDefaultIID());
    UIDList removed(document_);
    // Empties the story, including a graphic anchored by the previous case, so that each case
    // starts from the same 11 characters.
    ASSERT_EQ(model->DeleteText(0, model->GetLength(), removed), kSuccess);
    ASSERT_EQ(model->InsertText(0, WideString("Hello world")), kSuccess);
    ASSERT_EQ(selection_->SelectText(UIDRef(document_, frame_), c.selection.start, c.selection.end), kSuccess);
    IImportProvider::Placed placed;
    ASSERT_EQ(Place(MakeContentWith(c.file, c.content), placed, c.replace), kSuccess);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Selected(), c.after) << "a caret after what was placed";
    EXPECT_EQ(placed.story, story_);
    EXPECT_EQ(placed.textPosition, c.selection.start);
    InterfacePtr<ILink> link(document_, placed.link, UseDefaultIID());
    ASSERT_TRUE(link);
    // Placed text creates no page item, so an invalid UID here tells the two kinds of placement
    // apart.
    if (placed.pageItem != kInvalidUID) {
      EXPECT_EQ(model->GetAnchoredItem(c.selection.start), placed.pageItem);
      EXPECT_EQ(link->GetObject(), placed.pageItem);
    } else {
      EXPECT_EQ(link->GetObject(), story_) << "placed text is linked from its story";
    }
    EXPECT_EQ(FirstLayerItems(), std::vector<UID>{frame_}) << "nothing placed on the page";
  }
}

TEST_F(TextPlacementTest, WithoutASelectionThePlaceGoesOntoTheFirstPage) {
  selection_->DeselectAll();
  IImportProvider::Placed placed;
  ASSERT_EQ(Place(MakeContent("a.png", 3), placed), kSuccess);
  EXPECT_EQ(placed.story, kInvalidUID);
  // The new item follows the text frame in the layer's order, and the story stays as it was.
  EXPECT_EQ(FirstLayerItems(), (std::vector<UID>{frame_, placed.pageItem}));
  EXPECT_EQ(Text(), u"Hello world");
}

TEST_F(TextPlacementTest, APlaceIntoTextIsUndoneAndRedoneAndTheSelectionFollowsTheStory) {
  // Both ends at -1 put the caret at 11. The text adds 10 characters and leaves the caret at 21,
  // where the graphic then goes in without a new selection.
  ASSERT_EQ(selection_->SelectText(UIDRef(document_, frame_), -1, -1), kSuccess);
  IImportProvider::Placed text;
  ASSERT_EQ(Place(MakeContentWith("more.txt", ", and more"), text), kSuccess);
  IImportProvider::Placed graphic;
  ASSERT_EQ(Place(MakeContent("a.png", 3), graphic), kSuccess);
  EXPECT_EQ(Text(), u"Hello world, and more" + kAnchor);
  EXPECT_EQ(Selected(), (Range{22, 22}));
  InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
  EXPECT_EQ(links->GetLinkCount(), 2);

  // Each placement is one undo step. Removing the anchor shortens the story from 22 to 21
  // characters, and the caret at 22 is pulled back to the new end.
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(Text(), u"Hello world, and more");
  EXPECT_FALSE(document_->IsValidUID(graphic.pageItem));
  EXPECT_EQ(Selected(), (Range{21, 21})) << "held within the shorter story";
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(Text(), u"Hello world");
  EXPECT_EQ(links->GetLinkCount(), 0);
  EXPECT_EQ(Selected(), (Range{11, 11}));

  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  EXPECT_EQ(Text(), u"Hello world, and more" + kAnchor);
  InterfacePtr<ITextModel> model(document_, story_, UseDefaultIID());
  // Redo restores the item under its former UID, so UIDs noted before the undo still work.
  EXPECT_EQ(model->GetAnchoredItem(21), graphic.pageItem) << "the same item again";
  InterfacePtr<IPageItemLink> itemLink(document_, graphic.pageItem, UseDefaultIID());
  EXPECT_EQ(itemLink->GetLink(), graphic.link);
}

TEST_F(TextPlacementTest, TextTooLargeToPlaceIsRefusedAndChangesNothing) {
  ASSERT_EQ(selection_->SelectText(UIDRef(document_, frame_), 0, 0), kSuccess);
  IImportProvider::Placed placed;
  // One more than 2 to the power of 20. The caret set above sends this placement to the story and
  // not to the page.
  const ErrorCode error = Place(MakeContent("big.txt", (std::size_t{1} << 20) + 1), placed);
  EXPECT_NE(error, kSuccess);
  EXPECT_EQ(Text(), u"Hello world");
  InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
  // The refusal must also leave no link resource behind.
  EXPECT_EQ(links->GetResourceCount(), 0);
}

TEST_F(TextPlacementTest, StoriesAndTheirAnchoredGraphicsAreKeptAcrossReopening) {
  ASSERT_EQ(selection_->SelectText(UIDRef(document_, frame_), 5, 5), kSuccess);
  IImportProvider::Placed graphic;
  ASSERT_EQ(Place(MakeContent("a.png", 3), graphic), kSuccess);
  const std::filesystem::path path = home().path() / "story.vcdoc";
  std::string error;
  ASSERT_EQ(session().SaveDocument(document_, path.string(), error), kSuccess) << error;
  // These interfaces belong to the session and document about to go, so they are released before
  // the close and restart.
  selection_.reset();
  view_.reset();
  provider_.reset();
  session().CloseDocument(document_);
  RestartSession();
  // Assigning document_ lets Text() read the reopened file. story_ and the UIDs in graphic are
  // used unchanged, which is how the test shows that saving preserves them.
  document_ = session().OpenDocument(path.string(), error);
  ASSERT_NE(document_, nullptr) << error;
  EXPECT_EQ(Text(), u"Hello" + kAnchor + u" world");
  InterfacePtr<ITextModel> model(document_, story_, UseDefaultIID());
  EXPECT_EQ(model->GetAnchoredItem(5), graphic.pageItem);
  InterfacePtr<IHierarchy> anchored(document_, graphic.pageItem, UseDefaultIID());
  EXPECT_EQ(anchored->GetParentUID(), story_);
  InterfacePtr<IPageItemLink> itemLink(document_, graphic.pageItem, UseDefaultIID());
  EXPECT_EQ(itemLink->GetLink(), graphic.link);
}

}  // namespace
