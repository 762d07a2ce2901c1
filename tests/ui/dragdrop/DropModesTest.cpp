// What a drop does where it lands: into the frame under the point, into the
// text selection, or only into the place gun, in InDesign and in InCopy; the
// cursor shown on the way; a point beyond the spread pulled inside it; a
// drop on another spread making that spread current; undo of a drop.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "DropTest.h"
#include "dropcmd/IDropURICmdData.h"

namespace {

constexpr PMRect kGraphicFrame{100, 100, 300, 300};
constexpr PMRect kTextFrame{100, 400, 400, 600};
constexpr PMPoint kInGraphicFrame{200, 200};
constexpr PMPoint kInTextFrame{250, 500};
// Lies outside the frames above: x 450 is right of both (300 and 400) and y 700 is below both (300
// and 600). The other points are the centres of their frames.
constexpr PMPoint kOnEmptyPage{450, 700};

// The last scene has two text frames, with the selection in the one that is not under the drop
// point. It shows that a selection somewhere in the document is not enough.
enum class Scene { kNothing, kGraphicFrame, kTextFrame, kTextFrameSelected, kOtherTextFrameSelected };

// A field stays kInvalidUID when the scene has no such frame. Check and the undo test rely on this
// to know what they may look at.
struct Layout {
  UID graphic = kInvalidUID;
  UID text = kInvalidUID;
  UID otherText = kInvalidUID;
};

// Check runs one case from start to end: new document, frames of the scene, drop, then two kinds
// of evidence. `decided` tells which mode, frame and point were chosen, and the document tells
// where the asset really went.
class DropModesTest : public DropTest {
 protected:
  Layout Make(Scene scene) {
    Layout layout;
    if (scene == Scene::kGraphicFrame) layout.graphic = AddFrame(IFramePlacement::kGraphicFrame, kGraphicFrame);
    if (scene == Scene::kTextFrame || scene == Scene::kTextFrameSelected || scene == Scene::kOtherTextFrameSelected) {
      layout.text = AddFrame(IFramePlacement::kTextFrame, kTextFrame, 1, "Hello world");
    }
    // Position 5 is just after "Hello". Start and end are equal, so no characters are selected and
    // a drop here adds to the story without replacing any of it.
    if (scene == Scene::kTextFrameSelected) SelectText(layout.text, 5, 5);
    if (scene == Scene::kOtherTextFrameSelected) {
      layout.otherText = AddFrame(IFramePlacement::kTextFrame, PMRect(400, 100, 600, 300), 1, "Elsewhere");
      SelectText(layout.otherText, 0, 4);
    }
    return layout;
  }

  struct Case {
    const char* name;
    Scene scene;
    PMPoint at;
    int32 mode;
  };

  // Drops an asset as `c` says and checks the mode, the cursor and where the asset went.
  void Check(const Case& c, const std::string& id) {
    SCOPED_TRACE(c.name);
    // A new document for each case, so the counts of place gun items and spread items below start
    // without leftovers from an earlier drop.
    NewDocument();
    const Layout layout = Make(c.scene);
    std::vector<Decided> decided;
    const vchost::DragOutcome outcome = Drag(Asset(id), kTEXTExternalFlavor, c.at, 1, true, &decided);
    ASSERT_TRUE(outcome.response.CanAccept());
    EXPECT_EQ(outcome.dropResult, kSuccess);
    // Guards the reads of decided[0]. A fatal failure leaves Check but not the loop that called
    // it, so the remaining cases still run.
    ASSERT_EQ(decided.size(), 1U);
    EXPECT_EQ(decided[0].mode, c.mode);
    EXPECT_EQ(decided[0].point, c.at);
    // Dropping into a frame and into text share one cursor; loading the place gun has its own.
    const int32 cursor = c.mode == kDropModeLoadPlaceGun ? kLoadPlaceGunCursor : kPlaceIntoCursor;
    EXPECT_EQ(outcome.cursor, CursorSpec(cursor, kPlaceCursorsPlugInID));
    EXPECT_TRUE(outcome.cursorAfterDrop.IsEmpty());

    // Adds up the comparisons as 0 or 1. The scene with another text frame selected gives 0 + 1 +
    // 1 = 2, the number of items the spread held before the drop.
    const std::size_t framesMade = (layout.graphic != kInvalidUID) + (layout.text != kInvalidUID) +
                                   (layout.otherText != kInvalidUID);
    switch (c.mode) {
      case kDropModeIntoFrame:
        EXPECT_EQ(decided[0].frame, layout.graphic);
        EXPECT_NE(ContentLinkOf(layout.graphic), kInvalidUID);
        EXPECT_TRUE(PlaceGunItems().empty());
        // The asset becomes the content of the frame and not an item beside it, so the count must
        // not grow.
        EXPECT_EQ(ItemsOnSpread().size(), framesMade);
        break;
      case kDropModeIntoText:
        EXPECT_EQ(decided[0].frame, layout.text);
        EXPECT_EQ(AnchoredIn(layout.text).size(), 1U);
        // The anchored asset takes one character in the story: 11 for "Hello world" and 1 for the
        // anchor make 12.
        EXPECT_EQ(StoryText(layout.text).size(), std::u16string(u"Hello world").size() + 1);
        EXPECT_TRUE(PlaceGunItems().empty());
        break;
      case kDropModeLoadPlaceGun:
        EXPECT_EQ(PlaceGunItems().size(), 1U);
        EXPECT_EQ(ItemsOnSpread().size(), framesMade) << "nothing placed on the spread";
        if (layout.text != kInvalidUID) {
          EXPECT_TRUE(AnchoredIn(layout.text).empty());
        }
        break;
      default:
        ADD_FAILURE() << "unexpected mode " << c.mode;
    }
    EXPECT_EQ(MarkerURI(), URI()) << "the marker is empty again";
  }
};

TEST_F(DropModesTest, InDesignDecidesByWhatIsUnderThePoint) {
  const std::vector<Case> cases{
      {"the empty page", Scene::kNothing, kOnEmptyPage, kDropModeLoadPlaceGun},
      {"an empty graphic frame", Scene::kGraphicFrame, kInGraphicFrame, kDropModeIntoFrame},
      {"beside a graphic frame", Scene::kGraphicFrame, kOnEmptyPage, kDropModeLoadPlaceGun},
      {"a text frame holding the text selection", Scene::kTextFrameSelected, kInTextFrame, kDropModeIntoText},
      {"a text frame without the selection", Scene::kTextFrame, kInTextFrame, kDropModeLoadPlaceGun},
      {"a text frame while another holds the selection", Scene::kOtherTextFrameSelected, kInTextFrame,
       kDropModeLoadPlaceGun},
  };
  int number = 0;
  for (const Case& c : cases) Check(c, Numbered("in-design-", ++number));
}

TEST_F(DropModesTest, AGraphicFrameShowingAnAssetTakesTheNextInstead) {
  const UID frame = AddFrame(IFramePlacement::kGraphicFrame, kGraphicFrame);
  std::vector<Decided> decided;
  Drag(Asset("first"), kTEXTExternalFlavor, kInGraphicFrame);
  const UID firstLink = ContentLinkOf(frame);
  // If the first drop had placed nothing, `firstLink` would be invalid and the final comparison
  // would hold without showing that any content was replaced.
  ASSERT_NE(firstLink, kInvalidUID);
  Drag(Asset("second"), kTEXTExternalFlavor, kInGraphicFrame, 1, true, &decided);
  ASSERT_EQ(decided.size(), 1U);
  EXPECT_EQ(decided[0].mode, kDropModeIntoFrame);
  EXPECT_NE(ContentLinkOf(frame), kInvalidUID);
  EXPECT_NE(ContentLinkOf(frame), firstLink);
}

// Changes the product the host runs as and inherits the helpers. The tests of the base fixture are
// not repeated for InCopy, so what should be checked there needs a test of its own.
class InCopyDropModesTest : public DropModesTest {
 protected:
  vchost::Product HostProduct() const override { return vchost::Product::kInCopy; }
};

// The third case uses the scene and point that give kDropModeIntoText in InDesign. Here Check
// expects a loaded place gun and also that nothing was anchored in the text frame.
TEST_F(InCopyDropModesTest, InCopyPutsNothingIntoText) {
  const std::vector<Case> cases{
      {"the empty page", Scene::kNothing, kOnEmptyPage, kDropModeLoadPlaceGun},
      {"an empty graphic frame", Scene::kGraphicFrame, kInGraphicFrame, kDropModeIntoFrame},
      {"a text frame holding the text selection", Scene::kTextFrameSelected, kInTextFrame, kDropModeLoadPlaceGun},
  };
  int number = 0;
  for (const Case& c : cases) Check(c, Numbered("in-copy-", ++number));
}

// A point beyond the spread's bounds, on its pasteboard, is pulled inside the
// rectangle whose right and bottom edges lie 50 points inside the spread's;
// the mode is decided where the point ends up.
TEST_F(DropModesTest, APointBeyondTheSpreadIsPulledInside) {
  struct PullCase {
    const char* name;
    PMPoint at;
    PMPoint placed;
  };
  // The spread measures 612 by 792, so the pulled limits are 612 - 50 = 562 and 792 - 50 = 742.
  // The left and top limits are 0, without an inset. Coordinates are limited separately: (650,
  // 400) becomes (562, 400). The pull applies only to points outside the spread, so (600, 780)
  // stays although it is past both limits, and the corner (612, 792) still counts as inside.
  const std::vector<PullCase> cases{
      {"beyond the bottom right corner", PMPoint(700, 900), PMPoint(562, 742)},
      {"beyond the right edge", PMPoint(650, 400), PMPoint(562, 400)},
      {"beyond the bottom edge", PMPoint(300, 850), PMPoint(300, 742)},
      {"beyond the left edge", PMPoint(-100, 400), PMPoint(0, 400)},
      {"beyond the top edge", PMPoint(300, -60), PMPoint(300, 0)},
      {"inside, less than 50 points from the corner", PMPoint(600, 780), PMPoint(600, 780)},
      {"on the corner", PMPoint(612, 792), PMPoint(612, 792)},
  };
  int number = 0;
  for (const PullCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Decided> decided;
    const vchost::DragOutcome outcome = Drag(Asset(Numbered("pulled-", ++number)), kTEXTExternalFlavor, c.at, 1, true, &decided);
    EXPECT_EQ(outcome.dropResult, kSuccess);
    ASSERT_EQ(decided.size(), 1U);
    EXPECT_EQ(decided[0].point, c.placed);
  }
}

TEST_F(DropModesTest, AFrameWhereThePointIsPulledTakesTheAsset) {
  // The drop at (800, 1000) is pulled to (562, 742), which lies within 540 to 600 across and 720
  // to 780 down. The frame is hit only if the mode is decided after the pull.
  const UID frame = AddFrame(IFramePlacement::kGraphicFrame, PMRect(540, 720, 600, 780));
  std::vector<Decided> decided;
  Drag(Asset("corner"), kTEXTExternalFlavor, PMPoint(800, 1000), 1, true, &decided);
  ASSERT_EQ(decided.size(), 1U);
  EXPECT_EQ(decided[0].mode, kDropModeIntoFrame);
  EXPECT_EQ(decided[0].frame, frame);
  EXPECT_NE(ContentLinkOf(frame), kInvalidUID);
}

TEST_F(DropModesTest, APointBeyondEverySpreadIsNoDrop) {
  std::vector<Decided> decided;
  const vchost::DragOutcome outcome = Drag(Asset("far"), kTEXTExternalFlavor, PMPoint(5000, 5000), 1, true, &decided);
  // The drag is taken and the drop attempted, so `dropped` is true. The drop then fails before a
  // mode is decided, which is why there is no decision and no undo step.
  EXPECT_TRUE(outcome.dropped);
  EXPECT_EQ(outcome.dropResult, kFailure);
  EXPECT_TRUE(decided.empty());
  EXPECT_TRUE(PlaceGunItems().empty());
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(DropModesTest, ADropOnAnotherSpreadMakesItCurrent) {
  ASSERT_EQ(AddSpread(), 2);
  // The frame has the usual rectangle but stands on spread 2 alone, so looking for it on spread 1
  // at the same coordinates would find nothing.
  const UID frame = AddFrame(IFramePlacement::kGraphicFrame, kGraphicFrame, 2);
  // Adding a spread and a frame must leave spread 1 current, or the check after the drop would be
  // true beforehand.
  ASSERT_EQ(CurrentSpread(), 1);
  std::vector<Decided> decided;
  const vchost::DragOutcome outcome = Drag(Asset("second-spread"), kTEXTExternalFlavor, kInGraphicFrame, 2, true, &decided);
  EXPECT_EQ(outcome.dropResult, kSuccess);
  EXPECT_EQ(CurrentSpread(), 2);
  ASSERT_EQ(decided.size(), 1U);
  EXPECT_EQ(decided[0].point, kInGraphicFrame) << "in the coordinates of the spread made current";
  EXPECT_EQ(decided[0].mode, kDropModeIntoFrame);
  EXPECT_EQ(decided[0].frame, frame);
  EXPECT_NE(ContentLinkOf(frame), kInvalidUID);
}

// A drop is one step of the history: undo takes back all it placed, redo
// brings it again. A snippet dropped onto a frame is placed freely beside it.
TEST_F(DropModesTest, UndoOfADropRemovesWhatItPlaced) {
  nginx().writeDocument("snippets/box.idms", "<?xml version=\"1.0\"?><Document/>");
  const std::string snippet = nginx().url() + "/snippets/box.idms";
  // `mode` is what finally happens and selects what to look for. For the snippet it differs from
  // the mode decided at the drop point, which is still kDropModeIntoFrame because a graphic frame
  // lies there.
  struct UndoCase {
    const char* name;
    Scene scene;
    PMPoint at;
    bool snippet;
    int32 mode;
  };
  const std::vector<UndoCase> cases{
      {"into a frame", Scene::kGraphicFrame, kInGraphicFrame, false, kDropModeIntoFrame},
      {"into the text selection", Scene::kTextFrameSelected, kInTextFrame, false, kDropModeIntoText},
      {"into the place gun", Scene::kNothing, kOnEmptyPage, false, kDropModeLoadPlaceGun},
      {"a snippet placed freely", Scene::kGraphicFrame, kInGraphicFrame, true, kDropModePlaceFreely},
  };
  int number = 0;
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument();
    const Layout layout = Make(c.scene);
    // Taken after the scene is made, so steps that came from adding frames do not count towards
    // the drop.
    const int32 stepsBefore = UndoSteps();
    const std::vector<UID> itemsBefore = ItemsOnSpread();
    const std::u16string storyBefore = layout.text != kInvalidUID ? StoryText(layout.text) : u"";
    std::vector<Decided> decided;
    Drag(c.snippet ? snippet : Asset(Numbered("undo-", ++number)), kTEXTExternalFlavor, c.at, 1, true, &decided);
    ASSERT_EQ(decided.size(), 1U);
    EXPECT_EQ(decided[0].mode, c.snippet ? kDropModeIntoFrame : c.mode) << "the drop target decides by the point only";
    // Fatal because UndoLast takes back exactly one step. With none from the drop it would undo
    // the scene, and with several it would leave part of the drop in place.
    ASSERT_EQ(UndoSteps(), stepsBefore + 1);
    EXPECT_EQ(CmdUtils::UndoStepName(document()), "Drop Asset");
    // Looks at the document anew at each call, so the same question serves after the drop, after
    // undo and after redo. Free placement has no frame or story to inspect and is recognised by
    // one more item on the spread.
    auto placedSomething = [&] {
      if (c.mode == kDropModeIntoFrame) return ContentLinkOf(layout.graphic) != kInvalidUID;
      if (c.mode == kDropModeIntoText) return !AnchoredIn(layout.text).empty();
      if (c.mode == kDropModePlaceFreely) return ItemsOnSpread().size() == itemsBefore.size() + 1;
      return !PlaceGunItems().empty();
    };
    ASSERT_TRUE(placedSomething());
    if (c.snippet) {
      EXPECT_EQ(ContentLinkOf(layout.graphic), kInvalidUID) << "the frame keeps nothing of the snippet";
      // The new item is the last on the spread, and its top left corner sits at the drop point,
      // (200, 200), inside the frame that was passed over.
      EXPECT_EQ(BoundsOf(ItemsOnSpread().back()).LeftTop(), c.at);
    }
    ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
    EXPECT_FALSE(placedSomething());
    // Compares the UIDs in order and not just their number, so undo must leave the frames of the
    // scene as they were.
    EXPECT_EQ(ItemsOnSpread(), itemsBefore);
    if (layout.text != kInvalidUID) {
      EXPECT_EQ(StoryText(layout.text), storyBefore);
    }
    EXPECT_TRUE(PlaceGunItems().empty());
    ASSERT_EQ(CmdUtils::RedoLast(document()), kSuccess);
    // Redo must bring back the placed content itself, not just report success.
    EXPECT_TRUE(placedSomething());
  }
}

}  // namespace
