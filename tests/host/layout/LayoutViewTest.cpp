// A layout view of a document with two spreads: which spread a point is on
// (pasteboard bands included), the conversions between window, layout and
// spread coordinates, the bounds utility, and the page of a point.
#include <gtest/gtest.h>

#include "CPMUnknown.h"
#include "IGeometry.h"
#include "IGeometryUtils.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "ILayoutUtils.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ILayoutViewUtils.h"
#include "ISession.h"
#include "LayoutFixture.h"
#include "UtilsBoss.h"

namespace {

// Adds a second spread and a layout view to the shared document, and offers the tests short ways
// to ask and change which spread the view has. Spreads are handled by UID throughout: SpreadAt()
// turns a point into one, MakeCurrent() sends one through the set-spread command, and Current()
// reads back what the view's control data holds. Layout coordinates depend on the current spread,
// so the result of SpreadAt() can change after MakeCurrent().
class LayoutViewTest : public vctest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Added before the view is asked for, and it leaves one undo step that a test below counts.
    second_ = AddSpread();
    ASSERT_NE(second_, kInvalidUID);
    InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(views);
    // reset() takes over the reference that the Query call returns, so the view must not be
    // released separately.
    view_.reset(views->QueryLayoutView(document_));
    ASSERT_TRUE(view_);
  }
  void TearDown() override {
    // The view is released before the base class takes the session down, so that no reference to
    // it outlives the session.
    view_.reset();
    LayoutTest::TearDown();
  }
  // The spread at `point` in the view's layout coordinates; kInvalidUID for none.
  UID SpreadAt(const PMPoint& point) const {
    InterfacePtr<ILayoutUtils> utilities(UtilsBoss::QueryUtils<ILayoutUtils>());
    InterfacePtr<ISpread> spread(utilities->QuerySpreadAtPoint(view_, point));
    // Reducing the object to its UID lets tests compare with Spread(), and turns a null spread
    // into kInvalidUID.
    return spread ? GetUID(spread) : kInvalidUID;
  }
  // Makes `spread` current through the host's set-spread command.
  ErrorCode MakeCurrent(UID spread) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetSpreadCmdBoss));
    InterfacePtr<ILayoutCmdData> data(command, UseDefaultIID());
    InterfacePtr<ILayoutControlData> control(view_, UseDefaultIID());
    // The command gets the view through its control data and the spread through its item list; the
    // document named here and the one in the item's UIDRef are separate inputs, which the refusal
    // test sets against each other.
    data->Set(document_, control);
    command->SetItemList(UIDList(UIDRef(document_, spread)));
    return Process(command);
  }
  UID Current() const {
    InterfacePtr<ILayoutControlData> control(view_, UseDefaultIID());
    return control->GetSpreadRef().GetUID();
  }

  UID second_ = kInvalidUID;
  InterfacePtr<ILayoutView> view_;
};

// The second spread lies 72 points below the first's page (792 + 72 = 864);
// each spread owns the pasteboard 288 points left and right of its pages,
// 288 above the first and below the last, and half the gap between them.
TEST_F(LayoutViewTest, SpreadAtAPointCoversEachSpreadsPasteboardBand) {
  struct Case {
    const char* where;
    PMPoint point;  // layout coordinates with the first spread current
    int32 spread;   // -1: none
  };
  // The limits follow from the page size: right 612 + 288 = 900, border between the bands 792 + 72
  // / 2 = 828, bottom 864 + 792 + 288 = 1944, written as 864 + 1080. The outer edges belong to the
  // pasteboard, so -288 and 900 hit while half a point further misses. The border at 828 goes to
  // the lower spread.
  const Case cases[] = {
      {"on the first page", {300, 400}, 0},
      {"pasteboard left edge", {-288, 0}, 0},
      {"beyond the left edge", {-288.5, 0}, -1},
      {"pasteboard right edge", {900, 0}, 0},
      {"beyond the right edge", {900.5, 0}, -1},
      {"above the first spread", {300, -288}, 0},
      {"beyond the top", {300, -289}, -1},
      {"last line of the first band", {300, 827.9}, 0},
      {"the line the bands share", {300, 828}, 1},
      {"on the second page", {300, 864 + 100}, 1},
      {"the last spread's bottom edge", {300, 864 + 1080}, 1},
      {"below everything", {300, 864 + 1081}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(SpreadAt(c.point), c.spread < 0 ? kInvalidUID : Spread(c.spread));
  }
}

TEST_F(LayoutViewTest, SetSpreadMakesLayoutCoordinatesThoseOfTheNewCurrentSpread) {
  EXPECT_EQ(Current(), Spread(0)) << "a new view shows the first spread";
  EXPECT_EQ(SpreadAt(PMPoint(300, -100)), Spread(0));
  // After this the same y of -100 means 864 - 100 = 764 in the first spread's coordinates, still
  // short of the border at 828, so the point stays with the first spread. Before it, -100 was
  // simply above the first page.
  ASSERT_EQ(MakeCurrent(second_), kSuccess);
  EXPECT_EQ(Current(), second_);
  EXPECT_EQ(SpreadAt(PMPoint(300, -100)), Spread(0)) << "64 points into the gap above the second spread's page";
  EXPECT_EQ(SpreadAt(PMPoint(300, 100)), second_);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1) << "only the spread added in SetUp; the view's spread is no document change";
}

TEST_F(LayoutViewTest, SetSpreadRefusesWhatIsNoSpreadOfTheViewsDocument) {
  // A valid UID of the right document but of the wrong class, so a check for mere existence would
  // let it through.
  const UID page = FirstPage();
  EXPECT_NE(MakeCurrent(page), kSuccess);
  // A spread of another document, given with that document or with the view's.
  IDataBase* other = session().NewDocument().GetDataBase();
  InterfacePtr<ISpreadList> otherSpreads(other, other->GetRootUID(), UseDefaultIID());
  // UIDs are unique only within one database, so the number alone could equal that of a spread in
  // the view's document; the UIDRef carries the database that tells them apart.
  const UIDRef otherSpread(other, otherSpreads->GetNthSpreadUID(0));
  // With `other`, the command's document and item agree but the view belongs elsewhere; with
  // document_, document and view agree but the item does not. Both must be refused.
  for (IDataBase* named : {other, document_}) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetSpreadCmdBoss));
    InterfacePtr<ILayoutCmdData> data(command, UseDefaultIID());
    InterfacePtr<ILayoutControlData> control(view_, UseDefaultIID());
    data->Set(named, control);
    command->SetItemList(UIDList(otherSpread));
    EXPECT_NE(Process(command), kSuccess);
  }
  EXPECT_EQ(Current(), Spread(0));
}

TEST_F(LayoutViewTest, WindowLayoutAndSpreadCoordinatesConvertBothWays) {
  view_->SetZoom(2);
  view_->SetScrollPosition(PMPoint(100, 50));
  InterfacePtr<ILayoutViewUtils> utilities(UtilsBoss::QueryUtils<ILayoutViewUtils>());
  ASSERT_TRUE(utilities);
  struct Case {
    const char* what;
    bool secondCurrent;
    PMPoint window;
    PMPoint layout;
  };
  // Layout is scroll plus window divided by zoom: x is 100 + 200 / 2 = 200 and y is 50 + 100 / 2 =
  // 100. With the second spread current the same window point reads 100 - 864 = -764, so the
  // scroll position stays put when the current spread changes.
  const Case cases[] = {
      {"the window's corner shows the scroll position", false, {0, 0}, {100, 50}},
      {"a window unit is half a point at zoom 2", false, {200, 100}, {200, 100}},
      {"the second spread's coordinates start 864 points lower", true, {200, 100}, {200, 100 - 864}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(MakeCurrent(c.secondCurrent ? second_ : Spread(0)), kSuccess);
    EXPECT_EQ(utilities->ConvertWindowToLayout(view_, c.window), c.layout);
    EXPECT_EQ(utilities->ConvertLayoutToWindow(view_, c.layout), c.window);
  }
  // Whatever spread is current, a point of the second spread has one window point.
  for (UID current : {Spread(0), second_}) {
    ASSERT_EQ(MakeCurrent(current), kSuccess);
    // Point (10, 10) of the second spread is (10, 874) from the first. Less the scroll and times
    // the zoom, that is (10 - 100) * 2 = -180 and (874 - 50) * 2 = 1648.
    EXPECT_EQ(utilities->ConvertSpreadToWindow(view_, UIDRef(document_, second_), PMPoint(10, 10)), PMPoint(-180, 1648));
  }
}

TEST_F(LayoutViewTest, ZoomOutsideItsRangeIsIgnored) {
  // The refused values are zero, a negative, one just under the lower limit and one that is too
  // large; the zoom must still be the 1 the view began with.
  for (double zoom : {0.0, -1.0, 0.04, 41.0}) view_->SetZoom(zoom);
  EXPECT_EQ(view_->GetZoom(), 1);
  // The lower limit itself is accepted.
  view_->SetZoom(0.05);
  EXPECT_EQ(view_->GetZoom(), 0.05);
}

TEST_F(LayoutViewTest, BoundsUnderIdentityAndThePagesOfASpread) {
  // A second page beside the first makes the spread wider.
  const UID page = FirstPage();
  InterfacePtr<ISpread> spread(document_, Spread(0), UseDefaultIID());
  // The page is made and inserted directly, without a command. Its left edge at 612 is the first
  // page's right edge, which the shared-edge check below relies on.
  const UID right = document_->NewUID(kPageBoss);
  InterfacePtr<IGeometry> rightGeometry(document_, right, UseDefaultIID());
  rightGeometry->SetBounds(PMRect(612, 0, 1224, 792));
  spread->InsertPage(right);
  const UID frame = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(500, 10, 700, 110));
  ASSERT_NE(frame, kInvalidUID);

  InterfacePtr<IGeometryUtils> utilities(UtilsBoss::QueryUtils<IGeometryUtils>());
  ASSERT_TRUE(utilities);
  InterfacePtr<IPMUnknown> spreadObject(document_, Spread(0), IID_IUNKNOWN);
  InterfacePtr<IPMUnknown> frameObject(document_, frame, IID_IUNKNOWN);
  InterfacePtr<IPMUnknown> layerObject(document_, TargetLayer(Spread(0)), IID_IUNKNOWN);
  // A spread's bounds are the union of its pages, 0 to 1224 across; the frame that straddles them
  // adds nothing.
  EXPECT_EQ(utilities->GetBoundsUnderIdentity(spreadObject), PMRect(0, 0, 1224, 792));
  EXPECT_EQ(utilities->GetBoundsUnderIdentity(frameObject), PMRect(500, 10, 700, 110));
  EXPECT_TRUE(utilities->GetBoundsUnderIdentity(layerObject).IsEmpty()) << "a layer has no bounds of its own";
  EXPECT_TRUE(utilities->GetBoundsUnderIdentity(nullptr).IsEmpty());

  struct Case {
    const char* what;
    PMRect bounds;
    UID page;
  };
  // The centre decides first: 500 to 700 has its centre at 600, left of 612, and 600 to 700 has it
  // at 650, right of it. The third centre, (-25, -15), is on no page, so the overlap decides, 50
  // by 20 points on the left page. With neither centre nor overlap there is no page.
  const Case cases[] = {
      {"centre on the left page", PMRect(500, 10, 700, 110), page},
      {"centre on the right page", PMRect(600, 10, 700, 110), right},
      {"centre on the pasteboard, overlapping the left page most", PMRect(-100, -50, 50, 20), page},
      {"wholly on the pasteboard", PMRect(-200, 0, -100, 100), kInvalidUID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(spread->GetPageOfBounds(c.bounds), c.page);
  }
  EXPECT_EQ(spread->GetPageAt(PMPoint(612, 100)), page) << "the shared edge belongs to the first page";
  // The pages end at x = 1224, so this point is beside them.
  EXPECT_EQ(spread->GetPageAt(PMPoint(1300, 100)), kInvalidUID);
}

TEST_F(LayoutViewTest, AViewClosesWithItsDocument) {
  InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
  EXPECT_EQ(views->GetViewCount(), 1);
  InterfacePtr<ILayoutView> again(views->QueryLayoutView(document_));
  EXPECT_EQ(again.get(), view_.get()) << "one view per document";
  // Drops the extra reference, leaving view_ as the one this test still holds on the view.
  again.reset();
  // view_ keeps the view object alive past the close, so the checks below can ask it. It must have
  // let go of the document and its spread, and a lookup through it must find nothing. document_ is
  // not used after this line.
  session().CloseDocument(document_);
  EXPECT_EQ(views->GetViewCount(), 0);
  EXPECT_EQ(view_->GetDataBase(), nullptr);
  InterfacePtr<ILayoutControlData> control(view_, UseDefaultIID());
  EXPECT_EQ(control->GetSpreadRef(), kInvalidUIDRef);
  EXPECT_EQ(SpreadAt(PMPoint(300, 400)), kInvalidUID);
}

}  // namespace
