// Hit testing of a layout view: overlapping frames on one layer and on two,
// edges and interiors, items on the pasteboard, other spreads, the interface
// asked for, and a group's fallback to the member under the point.
#include <gtest/gtest.h>

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "IFrameHitFallback.h"
#include "IFramePlacement.h"
#include "IHitTestHandler.h"
#include "ILayoutHitTest.h"
#include "ILayoutView.h"
#include "ILayoutViewList.h"
#include "ISession.h"
#include "IStringData.h"
#include "ITextFrame.h"
#include "LayoutFixture.h"
#include "VchostRun.h"

namespace {

// Builds a small layout with known overlaps and asks the view which item lies under a point. SetUp
// puts three frames on the first layer, one on a second layer above it and one on a second spread.
// Hit sends a point, an interface ID and flags through ILayoutHitTest and reduces the answer to a
// UID, which the tests compare with the fixture's frames. The later tests group frames and then
// damage the tree to see that searches still end. They rely on the coordinates chosen in SetUp, so
// moving a frame changes what the tables mean.
class HitTestTest : public vctest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Kept from before the second layer is made. Once that layer is active, the same call gives
    // its spread layer instead, which is how top_ gets there further down.
    const UID bottom = TargetLayer(Spread(0));
    back_ = NewFrame(IFramePlacement::kGraphicFrame, bottom, PMRect(100, 100, 300, 300));
    // Made after back_ on the same layer, so it lies in front where the two overlap, from 200 to
    // 300 in both directions.
    front_ = NewFrame(IFramePlacement::kTextFrame, bottom, PMRect(200, 200, 400, 400), "text");
    pasteboard_ = NewFrame(IFramePlacement::kGraphicFrame, bottom, PMRect(-200, 100, -100, 200));
    // A second layer, on top; it becomes the active one.
    InterfacePtr<ICommand> layer(CmdUtils::CreateCommand(kNewLayerCmdBoss));
    layer->SetTarget(document_);
    InterfacePtr<IStringData> name(layer, UseDefaultIID());
    name->Set(PMString("Top"));
    ASSERT_EQ(Process(layer), kSuccess);
    top_ = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(350, 350, 450, 450));
    const UID second = AddSpread();
    other_ = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(second), PMRect(50, 50, 150, 150));
    for (UID frame : {back_, front_, pasteboard_, top_, other_}) ASSERT_NE(frame, kInvalidUID);
    InterfacePtr<ILayoutViewList> views(GetExecutionContextSession(), UseDefaultIID());
    view_.reset(views->QueryLayoutView(document_));
    ASSERT_TRUE(view_);
  }
  void TearDown() override {
    // The fixture's members outlive TearDown, so without this the view would still be referenced
    // after the base class has finished.
    view_.reset();
    LayoutTest::TearDown();
  }
  // The item hit at `point` (the first spread's coordinates); kInvalidUID for none.
  UID Hit(const PMPoint& point, uint32 flags, double tolerance, PMIID iid = IID_IHITTESTHANDLER) const {
    InterfacePtr<ILayoutHitTest> hitTest(view_, UseDefaultIID());
    // The query hands over a reference, which the pointer releases. The object comes back as the
    // interface asked for, and its UID is what identifies it.
    InterfacePtr<IPMUnknown> hit(hitTest->QueryHitItem(point, iid, ILayoutHitTest::Parameters{flags}, tolerance));
    return hit ? GetUID(hit) : kInvalidUID;
  }

  InterfacePtr<ILayoutView> view_;

 public:
  // Public so that the tables can name them by member pointer.
  UID back_ = kInvalidUID;
  UID front_ = kInvalidUID;
  UID pasteboard_ = kInvalidUID;
  UID top_ = kInvalidUID;
  UID other_ = kInvalidUID;
};

constexpr uint32 kInteriors = ILayoutHitTest::kHitInteriors;
constexpr uint32 kEverything = ILayoutHitTest::kHitInteriors | ILayoutHitTest::kHitPasteboardItems;

TEST_F(HitTestTest, TheTopmostItemUnderThePointIsHit) {
  struct Case {
    const char* what;
    PMPoint point;
    uint32 flags;
    double tolerance;
    UID HitTestTest::*expected;  // null member: nothing
  };
  // The points follow from the bounds in SetUp. (390, 340) is inside the front frame but ten
  // points above the top one, which starts at 350. (250, 250) is 50 points from the nearest edge,
  // far beyond a tolerance of 2, while (301, 150) is one point outside the back frame. In the last
  // row 964 - 864 leaves 100, inside other_, which spans 50 to 150 on its own spread.
  const Case cases[] = {
      {"only the back frame", {150, 150}, kInteriors, 0, &HitTestTest::back_},
      {"both frames of one layer: the front one", {250, 250}, kInteriors, 0, &HitTestTest::front_},
      {"a frame of the top layer over the front frame", {375, 375}, kInteriors, 0, &HitTestTest::top_},
      {"the front frame beside the top one", {390, 340}, kInteriors, 0, &HitTestTest::front_},
      {"empty page", {500, 600}, kInteriors, 0, nullptr},
      {"an item wholly on the pasteboard, not asked for", {-150, 150}, kInteriors, 0, nullptr},
      {"an item wholly on the pasteboard, asked for", {-150, 150}, kEverything, 0, &HitTestTest::pasteboard_},
      {"deep inside, edges only", {250, 250}, 0, 2, nullptr},
      {"on the front frame's left edge", {200, 250}, 0, 2, &HitTestTest::front_},
      {"just outside the back frame, within the tolerance", {301, 150}, kInteriors, 2, &HitTestTest::back_},
      {"just outside the back frame, no tolerance", {301, 150}, kInteriors, 0, nullptr},
      {"a frame of the second spread, 864 points lower", {100, 864 + 100}, kEverything, 0, &HitTestTest::other_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null member pointer must not be applied to an object, so it is tested first.
    EXPECT_EQ(Hit(c.point, c.flags, c.tolerance), c.expected == nullptr ? kInvalidUID : this->*c.expected);
  }
}

TEST_F(HitTestTest, ItemsWithoutTheInterfaceAskedForAreLookedThrough) {
  EXPECT_EQ(Hit(PMPoint(250, 250), kInteriors, 0, IID_ITEXTFRAME), front_);
  // The top frame covers this point, but lacking the interface it does not end the search, which
  // goes on to the front frame beneath it.
  EXPECT_EQ(Hit(PMPoint(375, 375), kInteriors, 0, IID_ITEXTFRAME), front_) << "the top frame is no text frame";
  EXPECT_EQ(Hit(PMPoint(150, 150), kInteriors, 0, IID_ITEXTFRAME), kInvalidUID);
}

TEST_F(HitTestTest, AGroupIsHitAsOneAndItsFallbackGivesTheMemberUnderThePoint) {
  InterfacePtr<ICommand> group(CmdUtils::CreateCommand(kGroupItemsCmdBoss));
  UIDList members(document_);
  members.Append(back_);
  members.Append(front_);
  group->SetItemList(members);
  ASSERT_EQ(Process(group), kSuccess);
  const UID groupItem = Hit(PMPoint(150, 150), kInteriors, 0);
  ASSERT_NE(groupItem, kInvalidUID);
  EXPECT_EQ(document_->GetClass(groupItem), kGroupItemBoss);
  EXPECT_EQ(Hit(PMPoint(250, 250), kInteriors, 0), groupItem);
  // The group's bounds run from 100 to 400 in both directions. At (350, 150) the back frame has
  // ended at x = 300 and the front one starts only at y = 200, so a test against the bounds alone
  // would wrongly hit the group.
  EXPECT_EQ(Hit(PMPoint(350, 150), kInteriors, 0), kInvalidUID) << "inside the group's bounds, outside its members";
  InterfacePtr<IFramePlacement> noFrame(document_, groupItem, UseDefaultIID());
  EXPECT_FALSE(noFrame) << "a group is no frame";

  InterfacePtr<IFrameHitFallback> fallback(document_, groupItem, UseDefaultIID());
  ASSERT_TRUE(fallback);
  struct Case {
    PMPoint point;
    UID HitTestTest::*member;
  };
  for (const Case& c : {Case{{150, 150}, &HitTestTest::back_}, Case{{250, 250}, &HitTestTest::front_},
                        Case{{350, 150}, nullptr}}) {
    // An output that the query fills along with its result: the frame is the member under the
    // point, the auxiliary object the group it was found through. It starts as null so that a miss
    // can be told from a hit.
    IPMUnknown* auxiliary = nullptr;
    InterfacePtr<IFramePlacement> frame(fallback->QueryFrameAt(c.point, view_, &auxiliary));
    // Wrapped after the call that fills it, so that this reference is released too.
    InterfacePtr<IPMUnknown> aux(auxiliary);
    if (c.member == nullptr) {
      EXPECT_FALSE(frame);
      EXPECT_FALSE(aux);
      continue;
    }
    ASSERT_TRUE(frame);
    EXPECT_EQ(GetUID(frame), this->*c.member);
    ASSERT_TRUE(aux);
    EXPECT_EQ(GetUID(aux), groupItem);
  }
}

TEST_F(HitTestTest, GroupingNeedsItemsOfOneLayer) {
  struct Case {
    const char* what;
    std::vector<UID HitTestTest::*> items;
  };
  const Case cases[] = {
      {"one item", {&HitTestTest::back_}},
      {"items of two layers", {&HitTestTest::back_, &HitTestTest::top_}},
      {"items of two spreads", {&HitTestTest::back_, &HitTestTest::other_}},
  };
  // The rounds share one document, so each relies on the refusal before it having changed nothing.
  // A group made by mistake would show at (150, 150), where its UID would replace that of back_.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InterfacePtr<ICommand> group(CmdUtils::CreateCommand(kGroupItemsCmdBoss));
    UIDList items(document_);
    for (auto member : c.items) items.Append(this->*member);
    group->SetItemList(items);
    EXPECT_NE(Process(group), kSuccess);
    EXPECT_EQ(Hit(PMPoint(150, 150), kInteriors, 0), back_) << "nothing was grouped";
  }
}

// A damaged document: a group among its own members, a frame that is its own
// parent. Hit tests, walks and vchost's report of the layout end all the same.
TEST_F(HitTestTest, ATreeWhoseParentsLoopCannotMakeAWalkLoop) {
  InterfacePtr<ICommand> group(CmdUtils::CreateCommand(kGroupItemsCmdBoss));
  UIDList members(document_);
  members.Append(back_);
  members.Append(front_);
  group->SetItemList(members);
  ASSERT_EQ(Process(group), kSuccess);
  // Looked up while the tree is still sound; the damage below is then done to this group.
  const UID groupItem = Hit(PMPoint(150, 150), kInteriors, 0);
  InterfacePtr<IHierarchy> groupNode(document_, groupItem, UseDefaultIID());
  // Goes to the hierarchy directly instead of through a command: the group now lists itself among
  // its children.
  groupNode->AddChild(groupItem);
  InterfacePtr<IHierarchy> topNode(document_, top_, UseDefaultIID());
  // The other direction of the loop: a climb from this frame arrives at the frame again and cannot
  // reach a spread, so GetSpread below has to give up with an invalid UID.
  topNode->SetParentUID(top_);

  // A miss is the harder case. With no member under the point nothing ends the search early, so it
  // also comes to the group's entry for itself.
  EXPECT_EQ(Hit(PMPoint(350, 150), kInteriors, 0), kInvalidUID);
  EXPECT_EQ(Hit(PMPoint(150, 150), kInteriors, 0), groupItem);
  InterfacePtr<IFramePlacement> looping(document_, top_, UseDefaultIID());
  EXPECT_EQ(looping->GetSpread(), kInvalidUID);
  IPMUnknown* auxiliary = nullptr;
  InterfacePtr<IFrameHitFallback> fallback(document_, groupItem, UseDefaultIID());
  // The fallback searches the same members on its own, so it needs its own guard against the loop.
  InterfacePtr<IFramePlacement> none(fallback->QueryFrameAt(PMPoint(350, 150), view_, &auxiliary));
  EXPECT_FALSE(none);
  EXPECT_EQ(auxiliary, nullptr);

  const std::string path = (home().path() / "damaged.vcdoc").string();
  std::string error;
  ASSERT_EQ(session().SaveDocument(document_, path, error), kSuccess) << error;
  // The saved file carries the loops into a separate vchost process, which has to read the tree
  // and print it. Exit code 0 and the group's line in the output show that it got through.
  const vctest::VchostResult info = vctest::RunVchost({"--plugins", vctest::TestPlugInsFolder("link-factory"), "info", path}, home().path().string());
  EXPECT_EQ(info.exitCode, 0) << info.standardError;
  EXPECT_NE(info.standardOutput.find("group " + std::to_string(groupItem)), std::string::npos) << info.standardOutput;
}

}  // namespace
