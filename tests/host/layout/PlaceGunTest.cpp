// The place gun: the place-gun import command and what it loads, placing a
// loaded item freely or into a frame, unloading what was placed, the frames'
// answers to a place, and undo and redo of a whole place.
#include <gtest/gtest.h>

#include "CPMUnknown.h"
#include "IBoolData.h"
#include "IFramePlacement.h"
#include "IImportResourceCmdData.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "IPageItemLink.h"
#include "IPlaceGun.h"
#include "IPlaceUtils.h"
#include "ITextModel.h"
#include "LayoutFixture.h"
#include "StringUtils.h"
#include "UtilsBoss.h"

namespace {

// Drives the place gun through its two stages, loading and placing, and gives the tests the
// document's gun, its link manager and the place utility. Load() runs the import command and
// collects its outcome; PlaceFirstAt() then puts the gun's first item on the first spread, or a
// test hands the item to PlaceItemInFrame(). Free placing does not take the item off the gun's
// list, so such tests call UnloadPlacedItems() afterwards, whereas placing into a frame leaves the
// gun without the item.
class PlaceGunTest : public vctest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // The gun and the link manager are interfaces on the document's root, so they belong to this
    // one document and are fetched after the base class has made it.
    gun_ = InterfacePtr<IPlaceGun>(document_, document_->GetRootUID(), UseDefaultIID());
    links_ = InterfacePtr<ILinkManager>(document_, document_->GetRootUID(), UseDefaultIID());
    utilities_.reset(UtilsBoss::QueryUtils<IPlaceUtils>());
    ASSERT_TRUE(gun_ && links_ && utilities_);
  }
  void TearDown() override {
    // The pointers into the document are released before the base class takes the session down.
    gun_.reset();
    links_.reset();
    utilities_.reset();
    LayoutTest::TearDown();
  }
  struct Loaded {
    // Starts as a failure, so that a Load() that returns before running the command is not taken
    // for a success.
    ErrorCode error = kFailure;
    std::string message;
    UID resource = kInvalidUID;
    UID item = kInvalidUID;
  };
  // Runs the place-gun import of `uri`.
  Loaded Load(const std::string& uri, bool append = false, bool replaceLoaded = false, int32 options = 0) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kImportAndLoadPlaceGunCmdBoss));
    InterfacePtr<IImportResourceCmdData> data(command, UseDefaultIID());
    // The append flag is a plain boolean interface on the command, found by its own IID, and not
    // part of the import data.
    InterfacePtr<IBoolData> atEnd(command, IID_IAPPENDTOPLACEGUNBOOLDATA);
    Loaded loaded;
    if (!data || !atEnd) return loaded;
    data->Set(document_, URI(WideString(uri)), 1, 0, 0, replaceLoaded ? kTrue : kFalse, options);
    atEnd->Set(append ? kTrue : kFalse);
    // Process() is not used here because it clears the global error, and with it the message read
    // on the next line would be lost.
    loaded.error = CmdUtils::ProcessCommand(command);
    loaded.message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    // Cleared after the message is read, so that a failed import does not carry over into the next
    // command.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // Both UIDs are results that the command writes into its data, so they are read after it has
    // run; the failure test expects the item to be kInvalidUID.
    loaded.resource = data->GetResourceUID();
    loaded.item = data->GetItemUID();
    return loaded;
  }
  // Lists the gun from its front: index 0 is the item loaded in front last, which is the one
  // PlaceFirstAt() takes.
  std::vector<UID> GunItems() const {
    std::vector<UID> items;
    for (int32 index = 0; index < gun_->GetItemCount(); ++index) items.push_back(gun_->GetNthItem(index));
    return items;
  }
  // Returns the format name the link resource holds; the text stays empty when the link manager
  // knows no such resource.
  std::string Format(UID resource) const {
    InterfacePtr<ILinkResource> data(links_->QueryResourceByUID(resource));
    std::string text;
    if (data) StringUtils::ConvertWideStringToUTF8(data->GetFormatName(), text);
    return text;
  }
  // Works for loaded items as well as for frames on a spread. For a loaded item it must be called
  // before placing into a frame, since that deletes the item.
  UID LinkOf(UID frame) const {
    InterfacePtr<IPageItemLink> link(document_, frame, UseDefaultIID());
    return link ? link->GetLink() : kInvalidUID;
  }
  // Places the gun's first item freely on the first spread's target layer.
  ErrorCode PlaceFirstAt(const PMPointList& points, UID hitFrame, UIDList& placed) {
    // The gun's first item is asked to place itself; with no such item the helper fails before
    // anything is called. `placed` receives the UIDs, and the gun still lists the item afterwards.
    InterfacePtr<IFramePlacement> item(document_, gun_->GetFirstItem(), UseDefaultIID());
    InterfacePtr<IFramePlacement> hit(document_, hitFrame, UseDefaultIID());
    InterfacePtr<ISpread> spread(document_, Spread(0), UseDefaultIID());
    if (!item) return kFailure;
    return item->PlaceItem(placed, hit, UIDRef(document_, TargetLayer(Spread(0))), points, spread);
  }

  InterfacePtr<IPlaceGun> gun_;
  InterfacePtr<ILinkManager> links_;
  InterfacePtr<IPlaceUtils> utilities_;
};

TEST_F(PlaceGunTest, TheImportLoadsAnItemOfTheContentsFormat) {
  struct Case {
    const char* file;
    std::string content;
    const char* format;
    ClassID itemClass;
  };
  // The file name's extension picks the format: the bytes of photo.png are plain words, and the
  // upper-case IDMS is recognised too. Plain text is the one format here that gives a text frame;
  // the others give a graphic item.
  const Case cases[] = {
      {"photo.png", "PNG bytes", "PNG", kGraphicPageItemBoss},
      {"story.icml", "<xml/>", "InCopyMarkup", kGraphicPageItemBoss},
      {"snippet.IDMS", "<snippet/>", "InDesignSnippetFile", kGraphicPageItemBoss},
      {"story.incx", "<incx/>", "InCopyInterchange", kGraphicPageItemBoss},
      {"notes.txt", "Plain words", "Text", kTextFrameBoss},
      {"data.bin", "1234", "", kGraphicPageItemBoss},
  };
  // The items of earlier rounds stay in the gun, so each round also shows that a plain load goes
  // in front of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Loaded loaded = Load(MakeContentWith(c.file, c.content));
    ASSERT_EQ(loaded.error, kSuccess) << loaded.message;
    EXPECT_EQ(Format(loaded.resource), c.format);
    EXPECT_EQ(document_->GetClass(loaded.item), c.itemClass);
    EXPECT_EQ(gun_->GetFirstItem(), loaded.item) << "loaded in front";
    InterfacePtr<IFramePlacement> item(document_, loaded.item, UseDefaultIID());
    EXPECT_TRUE(item->IsInPlaceGun());
    // A loaded item is a real page item in the document but sits on no spread, and has a start
    // size of 144 points square whatever its format.
    EXPECT_EQ(item->GetSpread(), kInvalidUID);
    EXPECT_EQ(item->GetFrameBounds(), PMRect(0, 0, 144, 144));
  }
  EXPECT_TRUE(FirstLayerItems().empty()) << "nothing is placed by loading";
}

TEST_F(PlaceGunTest, PlainTextIsLoadedAsAStoryThatTheLinkShows) {
  const Loaded loaded = Load(MakeContentWith("notes.txt", "Hello, story"));
  ASSERT_EQ(loaded.error, kSuccess) << loaded.message;
  InterfacePtr<IFramePlacement> frame(document_, loaded.item, UseDefaultIID());
  InterfacePtr<ITextModel> story(document_, frame->GetStory(), UseDefaultIID());
  ASSERT_TRUE(story);
  EXPECT_EQ(story->GetText(), WideString("Hello, story"));
  // The link is looked up from the resource and not from the frame, because for text it is
  // attached to the story: its object is the story's UID, where a graphic's link names the frame
  // itself.
  UIDList links(document_);
  links_->GetLinksOfResource(loaded.resource, links);
  ASSERT_EQ(links.Length(), 1);
  InterfacePtr<ILink> link(document_, links[0], UseDefaultIID());
  EXPECT_EQ(link->GetObject(), frame->GetStory());
}

TEST_F(PlaceGunTest, LoadingInFrontBehindOrReplacingTheUnplacedItems) {
  const UID first = Load(MakeContent("a.png", 4)).item;
  const UID second = Load(MakeContent("b.png", 4), /*append=*/true).item;
  const UID third = Load(MakeContent("c.png", 4)).item;
  // Traced: a.png gives {first}, b.png appended gives {first, second}, c.png in front gives
  // {third, first, second}.
  EXPECT_EQ(GunItems(), (std::vector<UID>{third, first, second}));
  const Loaded replacing = Load(MakeContent("d.png", 4), false, /*replaceLoaded=*/true);
  ASSERT_EQ(replacing.error, kSuccess) << replacing.message;
  EXPECT_EQ(GunItems(), std::vector<UID>{replacing.item});
  // Replacing deletes the waiting items from the document; taking them off the gun's list would
  // not be enough.
  for (UID gone : {first, second, third}) EXPECT_FALSE(document_->IsValidUID(gone));
  EXPECT_EQ(links_->GetLinkCount(), 1) << "the replaced items took their links along";
}

// A loaded item already placed on a spread (placing unloads it only
// afterwards) is on the page, not waiting in the gun: a replacing import
// leaves it there and takes only the items still waiting.
TEST_F(PlaceGunTest, AReplacingImportKeepsAGunItemAlreadyPlacedOnASpread) {
  const UID waiting = Load(MakeContent("waiting.png", 4)).item;
  // Loaded last and so in front, which makes it the item that PlaceFirstAt() takes.
  const UID placedItem = Load(MakeContent("placed.png", 4)).item;
  UIDList placed(document_);
  // UnloadPlacedItems() is left out on purpose of the state tested: the item is now on the spread
  // and on the gun's list at once.
  ASSERT_EQ(PlaceFirstAt({{100, 100}}, kInvalidUID, placed), kSuccess);
  ASSERT_EQ(GunItems(), (std::vector<UID>{placedItem, waiting})) << "placed, not unloaded yet";
  ASSERT_EQ(FirstLayerItems(), std::vector<UID>{placedItem});

  const Loaded replacing = Load(MakeContent("new.png", 4), false, /*replaceLoaded=*/true);
  ASSERT_EQ(replacing.error, kSuccess) << replacing.message;
  EXPECT_TRUE(document_->IsValidUID(placedItem)) << "the placed item stays";
  EXPECT_EQ(FirstLayerItems(), std::vector<UID>{placedItem}) << "on its spread";
  EXPECT_NE(LinkOf(placedItem), kInvalidUID) << "with its link";
  EXPECT_FALSE(document_->IsValidUID(waiting)) << "the waiting one is replaced";
  // The kept item is still listed, behind the new one, since the replacing import does not unload
  // it.
  EXPECT_EQ(GunItems(), (std::vector<UID>{replacing.item, placedItem}));
}

TEST_F(PlaceGunTest, AFailedImportLeavesTheGunAndTheDocumentAsTheyWere) {
  const UID loaded = Load(MakeContent("a.png", 4)).item;
  struct Case {
    const char* what;
    std::string uri;
    int32 options;
    const char* message;
  };
  // The first row names a file that was never written. The second file exists, so there the
  // options alone cause the failure.
  const Case cases[] = {
      {"missing content", "vctest://" + (folder_.path() / "missing.png").string(), 0, "could not be fetched"},
      {"import options", MakeContent("b.png", 4), 7, "unknown import options 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Imports with replaceLoaded set, the harder case: if the loaded item were removed before the
    // import had succeeded, it would be lost here.
    const Loaded failed = Load(c.uri, false, true, c.options);
    EXPECT_NE(failed.error, kSuccess);
    EXPECT_NE(failed.message.find(c.message), std::string::npos) << failed.message;
    EXPECT_EQ(failed.item, kInvalidUID);
    EXPECT_EQ(GunItems(), std::vector<UID>{loaded});
    // The one resource is that of a.png, so a failed import leaves none of its own behind.
    EXPECT_EQ(links_->GetResourceCount(), 1);
  }
}

TEST_F(PlaceGunTest, FreePlacementPutsTheItemAtThePointOrIntoTheRectangleOfTwoPoints) {
  struct Case {
    const char* what;
    PMPointList points;
    PMRect bounds;
  };
  // One point gives the corner and the item's 144 points give the rest: 50 + 144 = 194 and 60 +
  // 144 = 204. The same point twice spans nothing and counts as one point. Two different points
  // may come in either order; here the lower right comes first and the bounds are still sorted.
  const Case cases[] = {
      {"one point: the top-left corner, the item's own size", {{50, 60}}, PMRect(50, 60, 194, 204)},
      {"the point twice, as a drop gives it", {{50, 60}, {50, 60}}, PMRect(50, 60, 194, 204)},
      {"two points: the rectangle they span", {{300, 400}, {100, 150}}, PMRect(100, 150, 300, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new item for every round, since one that is already placed cannot be placed again.
    const UID item = Load(MakeContent("a.png", 4)).item;
    UIDList placed(document_);
    ASSERT_EQ(PlaceFirstAt(c.points, kInvalidUID, placed), kSuccess);
    EXPECT_EQ(placed.UIDs(), std::vector<UID>{item});
    InterfacePtr<IFramePlacement> frame(document_, item, UseDefaultIID());
    EXPECT_EQ(frame->GetFrameBounds(), c.bounds);
    EXPECT_EQ(frame->GetSpread(), Spread(0));
    EXPECT_EQ(frame->GetSpreadLayer(), TargetLayer(Spread(0)));
    // Being in the gun is judged by where the item is, not by the list: this is false while
    // GetFirstItem() still returns it.
    EXPECT_FALSE(frame->IsInPlaceGun()) << "placed, though still listed until unloaded";
    EXPECT_EQ(gun_->GetFirstItem(), item);
    // Empties the gun before the next round. A count of 0 does not mean that nothing is unloaded.
    ASSERT_EQ(utilities_->UnloadPlacedItems(gun_, 0), kSuccess);
    EXPECT_FALSE(gun_->IsLoaded());
  }
  // The three rounds each left their item on the layer.
  EXPECT_EQ(FirstLayerItems().size(), 3u);
}

TEST_F(PlaceGunTest, AFreelyPlacedItemGoesJustInFrontOfTheFrameUnderThePoint) {
  // Made first and so furthest back; the other frame is added above it and does not contain the
  // point.
  const UID back = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(0, 0, 100, 100));
  const UID front = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(200, 0, 300, 100));
  const UID item = Load(MakeContent("a.png", 4)).item;
  UIDList placed(document_);
  // The frame under the point is passed in by the caller. The item goes in right after it, at
  // index 1, where simply adding it would have put it last, in front of both.
  ASSERT_EQ(PlaceFirstAt({{10, 10}}, back, placed), kSuccess);
  EXPECT_EQ(FirstLayerItems(), (std::vector<UID>{back, item, front}));
}

TEST_F(PlaceGunTest, FreePlacementRefusesWhatCannotBePlacedThere) {
  const UID item = Load(MakeContent("a.png", 4)).item;
  const UID second = AddSpread();
  InterfacePtr<IFramePlacement> frame(document_, item, UseDefaultIID());
  InterfacePtr<ISpread> first(document_, Spread(0), UseDefaultIID());
  UIDList placed(document_);
  // Each of the four calls breaks one condition and is otherwise the same as the valid call
  // further down, so a refusal can be put down to that condition.
  EXPECT_NE(frame->PlaceItem(placed, nullptr, UIDRef(document_, TargetLayer(second)), {{1, 1}}, first), kSuccess)
      << "a layer of another spread";
  EXPECT_NE(frame->PlaceItem(placed, nullptr, UIDRef(document_, Spread(0)), {{1, 1}}, first), kSuccess)
      << "a spread is no layer";
  EXPECT_NE(frame->PlaceItem(placed, nullptr, UIDRef(document_, TargetLayer(Spread(0))), {}, first), kSuccess)
      << "no point";
  EXPECT_NE(frame->PlaceItem(placed, nullptr, UIDRef(document_, TargetLayer(Spread(0))), {{1, 1}}, nullptr), kSuccess)
      << "no parent";
  // A refused place must change nothing: no UID is reported and the item is still waiting, which
  // is also why there is nothing to unload.
  EXPECT_TRUE(placed.IsEmpty());
  EXPECT_TRUE(frame->IsInPlaceGun());
  EXPECT_NE(utilities_->UnloadPlacedItems(gun_, 0), kSuccess) << "nothing placed to unload";
  // The same item is accepted once every argument fits, which shows that the refusals did not
  // damage it.
  ASSERT_EQ(frame->PlaceItem(placed, nullptr, UIDRef(document_, TargetLayer(Spread(0))), {{1, 1}}, first), kSuccess);
  EXPECT_NE(frame->PlaceItem(placed, nullptr, UIDRef(document_, TargetLayer(Spread(0))), {{5, 5}}, first), kSuccess)
      << "placed already";
}

TEST_F(PlaceGunTest, UnloadingStopsAtTheFirstItemNotPlaced) {
  // Loaded in reverse, as each load goes in front: the gun now reads {first, second, waiting} from
  // the front.
  const UID waiting = Load(MakeContent("c.png", 4)).item;
  const UID second = Load(MakeContent("b.png", 4)).item;
  const UID first = Load(MakeContent("a.png", 4)).item;
  UIDList placed(document_);
  ASSERT_EQ(PlaceFirstAt({{0, 0}}, kInvalidUID, placed), kSuccess);
  // Loading an item that is already listed moves it and does not list it twice: {second, first,
  // waiting}. Without the move PlaceFirstAt() would take the first item again, which is already
  // placed.
  gun_->LoadItem(second, kFalse);  // the second is placed next
  EXPECT_EQ(gun_->GetFirstItem(), second);
  ASSERT_EQ(PlaceFirstAt({{200, 0}}, kInvalidUID, placed), kSuccess);
  // Moved back to the front, so that the two placed items come before the waiting one.
  gun_->LoadItem(first, kFalse);
  EXPECT_EQ(GunItems(), (std::vector<UID>{first, second, waiting}));
  // The second argument limits how many are unloaded: with 1, the second item stays although it is
  // placed too.
  ASSERT_EQ(utilities_->UnloadPlacedItems(gun_, 1), kSuccess);
  EXPECT_EQ(GunItems(), (std::vector<UID>{second, waiting})) << "at most one";
  // With 0 the second item goes as well, but the waiting item stops the run because it is on no
  // spread.
  ASSERT_EQ(utilities_->UnloadPlacedItems(gun_, 0), kSuccess);
  EXPECT_EQ(GunItems(), std::vector<UID>{waiting});
}

TEST_F(PlaceGunTest, PlacingIntoAFrameReplacesWhatItShowed) {
  const UID frame = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(10, 10, 60, 40));
  struct Case {
    const char* file;
    bool fit;
    PMRect bounds;
  };
  // The frame keeps its size, or takes the item's (144 points square) at its corner.
  const Case cases[] = {{"a.png", false, PMRect(10, 10, 60, 40)}, {"b.png", true, PMRect(10, 10, 154, 154)}};
  // These carry the link and resource of one round into the next, where placing again must delete
  // them. In the first round the frame is still empty, so there is nothing to check.
  UID before = kInvalidUID;
  UID beforeResource = kInvalidUID;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Loaded loaded = Load(MakeContent(c.file, 4));
    // Read before placing, because the item is deleted by it and could not be asked afterwards.
    const UID link = LinkOf(loaded.item);
    UIDList placed(document_);
    ASSERT_EQ(utilities_->PlaceItemInFrame(document_, frame, loaded.item, c.fit ? kTrue : kFalse, placed), kSuccess);
    // The frame is reported as placed, not the loaded item: the item's content moves into the
    // frame.
    EXPECT_EQ(placed.UIDs(), std::vector<UID>{frame});
    EXPECT_EQ(LinkOf(frame), link);
    InterfacePtr<ILink> linkData(document_, link, UseDefaultIID());
    // The link itself is kept and pointed at the frame, so its UID is the same as when the item
    // held it.
    EXPECT_EQ(linkData->GetObject(), frame);
    EXPECT_FALSE(document_->IsValidUID(loaded.item)) << "the item gave its content and went";
    // Unlike a free placement, this needs no call to UnloadPlacedItems(); the gun is already
    // empty.
    EXPECT_FALSE(gun_->IsLoaded());
    InterfacePtr<IFramePlacement> placement(document_, frame, UseDefaultIID());
    EXPECT_EQ(placement->GetFrameBounds(), c.bounds);
    if (before != kInvalidUID) {
      EXPECT_FALSE(document_->IsValidUID(before)) << "the link the frame showed was deleted";
      EXPECT_FALSE(links_->IsResource(beforeResource)) << "with its resource, which no other link used";
    }
    before = link;
    beforeResource = loaded.resource;
  }
  // The frame stays the layer's one child through both rounds.
  EXPECT_EQ(FirstLayerItems(), std::vector<UID>{frame});
}

TEST_F(PlaceGunTest, PlacingIntoAFrameRefusesWhatIsNoGraphicFrameOrNoLoadedItem) {
  const UID text = NewFrame(IFramePlacement::kTextFrame, TargetLayer(Spread(0)), PMRect(10, 10, 60, 40), "x");
  const UID graphic = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(100, 10, 160, 40));
  const UID item = Load(MakeContent("a.png", 4)).item;
  const UID unloaded = Load(MakeContent("b.png", 4)).item;
  // Taken off the gun before any place, so it can serve as an item that is not loaded.
  ASSERT_EQ(gun_->UnloadItem(unloaded), kSuccess);
  struct Case {
    const char* what;
    UID frame;
    UID item;
  };
  // Each row has one thing wrong: a frame of the wrong kind, a UID that is no frame, an item that
  // is not in the gun, and a frame and item that are the same.
  const Case cases[] = {
      {"a text frame", text, item},
      {"a page", FirstPage(), item},
      {"an item not in the gun", graphic, unloaded},
      {"the item into itself", item, item},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIDList placed(document_);
    EXPECT_NE(utilities_->PlaceItemInFrame(document_, c.frame, c.item, kFalse, placed), kSuccess);
    EXPECT_TRUE(placed.IsEmpty());
  }
  // The refusals must cost nothing: the good item still waits, and the graphic frame has received
  // no link.
  EXPECT_EQ(GunItems(), std::vector<UID>{item});
  EXPECT_EQ(LinkOf(graphic), kInvalidUID);
}

TEST_F(PlaceGunTest, FramesAnswerWhetherAndHowTheyTakeAPlace) {
  const UID second = AddSpread();
  const UID empty = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(0, 0, 50, 50));
  const UID showing = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(60, 0, 110, 50));
  const UID emptyText = NewFrame(IFramePlacement::kTextFrame, TargetLayer(Spread(0)), PMRect(0, 60, 50, 110));
  // On the second spread and holding words, so the same row tests both a frame with a story and a
  // frame away from the spread of the place.
  const UID text = NewFrame(IFramePlacement::kTextFrame, TargetLayer(second), PMRect(0, 60, 50, 110), "words");
  UIDList placed(document_);
  // Gives the second frame a link, which the row for a frame showing a link depends on.
  ASSERT_EQ(utilities_->PlaceItemInFrame(document_, showing, Load(MakeContent("a.png", 4)).item, kFalse, placed), kSuccess);
  struct Case {
    const char* what;
    UID frame;
    int32 kind;
    bool takesAsItIs;
    bool takesReplacing;
    bool empty;
    UID spread;
  };
  // The two answers differ by kind. A graphic frame takes content as it is only while empty, and
  // also when replacing is allowed. A text frame takes content as it is even with a story in it,
  // but refuses a replacing place even when empty.
  const Case cases[] = {
      {"empty graphic frame", empty, IFramePlacement::kGraphicFrame, true, true, true, Spread(0)},
      {"graphic frame showing a link", showing, IFramePlacement::kGraphicFrame, false, true, false, Spread(0)},
      {"empty text frame", emptyText, IFramePlacement::kTextFrame, true, false, true, Spread(0)},
      {"text frame with a story", text, IFramePlacement::kTextFrame, true, false, false, second},
  };
  InterfacePtr<ISpread> first(document_, Spread(0), UseDefaultIID());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InterfacePtr<IFramePlacement> frame(document_, c.frame, UseDefaultIID());
    InterfacePtr<IHierarchy> hierarchy(frame, UseDefaultIID());
    EXPECT_EQ(frame->GetFrameKind(), c.kind);
    // The argument is whether the place may replace content. Comparing with kFalse turns the
    // host's boolean into a C++ bool that can be compared with the table.
    EXPECT_EQ(frame->AcceptsContent(kFalse) != kFalse, c.takesAsItIs);
    EXPECT_EQ(frame->AcceptsContent(kTrue) != kFalse, c.takesReplacing);
    EXPECT_EQ(frame->IsEmpty() != kFalse, c.empty);
    EXPECT_EQ(frame->GetSpread(), c.spread);
    // The frame is asked with its own hierarchy and the spread of the place; in this table just
    // the last row is on another spread and so is vetoed.
    EXPECT_EQ(frame->IsPlacementVetoed(hierarchy, first) != kFalse, c.spread != Spread(0))
        << "a place made on the first spread goes only to its own frames";
    // A missing hierarchy or spread counts as a veto, even for a frame that would otherwise agree.
    EXPECT_TRUE(frame->IsPlacementVetoed(nullptr, first));
    EXPECT_TRUE(frame->IsPlacementVetoed(hierarchy, nullptr));
  }
}

TEST_F(PlaceGunTest, ClearingAFrameRemovesItsContent) {
  const UID showing = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(60, 0, 110, 50));
  const UID text = NewFrame(IFramePlacement::kTextFrame, TargetLayer(Spread(0)), PMRect(0, 60, 50, 110), "words");
  UIDList placed(document_);
  ASSERT_EQ(utilities_->PlaceItemInFrame(document_, showing, Load(MakeContent("a.png", 4)).item, kFalse, placed), kSuccess);
  // One loop covers both kinds of content: the graphic frame loses its link, the text frame its
  // words.
  for (UID uid : {showing, text}) {
    InterfacePtr<IFramePlacement> frame(document_, uid, UseDefaultIID());
    EXPECT_FALSE(frame->IsEmpty());
    EXPECT_EQ(frame->ClearContent(), kSuccess);
    EXPECT_TRUE(frame->IsEmpty());
  }
  EXPECT_EQ(links_->GetLinkCount(), 0);
  // The resource was used by that one link and goes with it, as it does when a place replaces what
  // a frame showed.
  EXPECT_EQ(links_->GetResourceCount(), 0);
}

TEST_F(PlaceGunTest, APlaceIntoAFrameIsUndoneAndRedoneAsOneStep) {
  const UID frame = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(10, 10, 60, 40));
  // Counted after the frame was made, so its own step is outside the comparison and the undo below
  // leaves the frame in place.
  const int32 steps = CmdUtils::UndoStepCount(document_);
  // The commands run until the sequence ends are joined into one undo step under the sequence's
  // name; without it the import and the place could not be expected to undo together.
  ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
  sequence->SetName(PMString("Drop"));
  const Loaded loaded = Load(MakeContent("a.png", 4));
  UIDList placed(document_);
  // Noted while the item still exists; after the redo the frame must show this very link.
  const UID link = LinkOf(loaded.item);
  // Fitting is on, so the step changes the frame's size as well as its content, and the undo has
  // both to restore.
  ASSERT_EQ(utilities_->PlaceItemInFrame(document_, frame, loaded.item, kTrue, placed), kSuccess);
  ASSERT_EQ(CmdUtils::EndCommandSequence(sequence), kSuccess);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), steps + 1);
  EXPECT_EQ(CmdUtils::UndoStepName(document_), "Drop");

  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  InterfacePtr<IFramePlacement> placement(document_, frame, UseDefaultIID());
  EXPECT_TRUE(placement->IsEmpty());
  EXPECT_EQ(placement->GetFrameBounds(), PMRect(10, 10, 60, 40));
  // The undo goes back past the import too: the item does not return to the gun, and its link and
  // UID are gone.
  EXPECT_FALSE(gun_->IsLoaded());
  EXPECT_EQ(links_->GetLinkCount(), 0);
  EXPECT_FALSE(document_->IsValidUID(loaded.item));

  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  EXPECT_EQ(LinkOf(frame), link) << "the same link again";
  // 10 + 144 = 154: the redo fits the frame to the item's size again.
  EXPECT_EQ(placement->GetFrameBounds(), PMRect(10, 10, 154, 154));
  // The redo covers loading and placing, so it ends with the gun empty, as after the first run.
  EXPECT_FALSE(gun_->IsLoaded());
  // The link and resource come back under their earlier UIDs, so UIDs noted before an undo are
  // valid again after the redo.
  EXPECT_EQ(links_->GetResourceOfLink(link), loaded.resource);
}

}  // namespace
