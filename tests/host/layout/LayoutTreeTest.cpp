// The layout tree of a document: what a new document is made of, a placed
// item's place in the tree, and frames, stories and layers kept across
// saving and reopening.
#include <gtest/gtest.h>

#include <algorithm>

#include "IDocumentLayer.h"
#include "IFramePlacement.h"
#include "IGeometry.h"
#include "IImportProvider.h"
#include "ILink.h"
#include "IPageItemLink.h"
#include "ISelectionUtils.h"
#include "ISpreadLayer.h"
#include "ITextFrame.h"
#include "ITextModel.h"
#include "LayoutFixture.h"
#include "UtilsBoss.h"

namespace {

using vctest::LayoutTest;

// The size assertions guard the indexing after them: spreads[0], pages[0] and spreadLayers[0] are
// read only once the vectors are known to hold one entry, as a failed ASSERT ends the test there.
TEST_F(LayoutTest, NewDocumentHasOneLayerAndOneSpreadHoldingOneLetterPage) {
  InterfacePtr<ILayerList> layers(document_, document_->GetRootUID(), UseDefaultIID());
  ASSERT_EQ(layers->GetLayerCount(), 1);
  const UID layer = layers->GetNthLayer(0);
  EXPECT_EQ(layers->GetActiveLayer(), layer);
  InterfacePtr<IDocumentLayer> layerData(document_, layer, UseDefaultIID());
  EXPECT_EQ(layerData->GetName(), WideString("Layer 1"));

  std::vector<UID> spreads = Children(document_->GetRootUID());
  ASSERT_EQ(spreads.size(), 1u);
  EXPECT_EQ(document_->GetClass(spreads[0]), kSpreadBoss);
  std::vector<UID> pages = Pages(spreads[0]);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(document_->GetClass(pages[0]), kPageBoss);
  InterfacePtr<IHierarchy> page(document_, pages[0], UseDefaultIID());
  EXPECT_EQ(page->GetParentUID(), spreads[0]);
  InterfacePtr<IGeometry> geometry(document_, pages[0], UseDefaultIID());
  // Bounds are in points, left, top, right, bottom: 612 by 792 at 72 points an inch is 8.5 by 11
  // inches, US Letter.
  EXPECT_EQ(geometry->GetBounds(), PMRect(0, 0, 612, 792));

  // Children() reads the spread's hierarchy, while Pages() reads ISpread. The page names the
  // spread as its parent, yet the one child found here must be the spread layer, so pages are not
  // listed among the hierarchy children.
  std::vector<UID> spreadLayers = Children(spreads[0]);
  ASSERT_EQ(spreadLayers.size(), 1u);
  InterfacePtr<ISpreadLayer> spreadLayer(document_, spreadLayers[0], UseDefaultIID());
  EXPECT_EQ(spreadLayer->GetDocumentLayer(), layer);
  // TargetLayer() goes from the active document layer to its spread layer; it must reach the same
  // UID as the walk down the tree.
  EXPECT_EQ(TargetLayer(spreads[0]), spreadLayers[0]);
  EXPECT_TRUE(Children(spreadLayers[0]).empty());
}

TEST_F(LayoutTest, PlacedItemKeepsItsLayerPageBoundsAndLinkAcrossReopening) {
  // Declared outside the block because its UIDs are compared after the reopening, while the
  // utility and provider pointers are released before the session restarts.
  IImportProvider::Placed placed;
  {
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    ASSERT_TRUE(utilities);
    InterfacePtr<IImportProvider> provider(utilities->QueryImportProvider<IImportProvider>());
    ASSERT_TRUE(provider);
    ASSERT_TRUE(provider->ImportURIAndReport(URI(WideString(MakeContent("a.png", 10))), document_, kFalse, 1, 0, 0, 0, placed));
  }
  ASSERT_NE(placed.pageItem, kInvalidUID);
  const std::filesystem::path path = home().path() / "placed.vcdoc";
  std::string error;
  ASSERT_EQ(session().SaveDocument(document_, path.string(), error), kSuccess) << error;
  // From here until the reopening sets it again, document_ points to a closed document, so no
  // helper of the fixture may be called in between.
  session().CloseDocument(document_);
  RestartSession();
  document_ = session().OpenDocument(path.string(), error);
  ASSERT_NE(document_, nullptr) << error;

  // The layer is found afresh by walking the tree, but the item, link and resource are compared by
  // the UIDs noted before saving, so this also requires that UIDs survive the file.
  const UID layer = TargetLayer(Spread(0));
  EXPECT_EQ(Children(layer), std::vector<UID>{placed.pageItem});
  EXPECT_EQ(document_->GetClass(placed.pageItem), kGraphicPageItemBoss);
  InterfacePtr<IHierarchy> item(document_, placed.pageItem, UseDefaultIID());
  EXPECT_EQ(item->GetParentUID(), layer);
  InterfacePtr<IGeometry> bounds(document_, placed.pageItem, UseDefaultIID());
  // The item is 144 points square (180 - 36), with its corner 36 points in from the page's left
  // and top edges.
  EXPECT_EQ(bounds->GetBounds(), PMRect(36, 36, 180, 180));
  InterfacePtr<IPageItemLink> itemLink(document_, placed.pageItem, UseDefaultIID());
  // The connection is checked from both ends: the item names its link, and the link names the item
  // and its resource. Either end alone could be restored wrongly without the other showing it.
  EXPECT_EQ(itemLink->GetLink(), placed.link);
  InterfacePtr<ILink> link(document_, placed.link, UseDefaultIID());
  EXPECT_EQ(link->GetObject(), placed.pageItem);
  EXPECT_EQ(link->GetResource(), placed.resource);
}

// A frame added last to a layer keeps only how many children the layer had
// for undo; a child taken out by a change no undo step keeps must not make
// the undo of that frame cut the wrong child.
TEST_F(LayoutTest, UndoOfANewFrameAfterAChangeNoStepKeptStillTakesTheFrameAway) {
  const UID layer = TargetLayer(Spread(0));
  const UID first = NewFrame(IFramePlacement::kGraphicFrame, layer, PMRect(10, 20, 110, 220));
  // The layer has one child when this frame is added, so the count kept for its undo is 1.
  const UID second = NewFrame(IFramePlacement::kGraphicFrame, layer, PMRect(50, 50, 150, 150));
  ASSERT_NE(first, kInvalidUID);
  ASSERT_NE(second, kInvalidUID);
  ASSERT_EQ(Children(layer), (std::vector<UID>{first, second}));
  InterfacePtr<IHierarchy> node(document_, layer, UseDefaultIID());
  ASSERT_TRUE(node);
  // Called on the hierarchy itself and not through a command, so the last undo step is still the
  // making of the second frame. The layer now holds {second}: an undo that merely cut the list
  // back to its earlier length of 1 would leave that frame in place.
  ASSERT_EQ(node->RemoveChild(first), kSuccess);

  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  const std::vector<UID> children = Children(layer);
  EXPECT_EQ(std::find(children.begin(), children.end(), second), children.end())
      << "the undone frame is still a child of the layer";
  // Only the frame's presence is checked after the redo, not its position or the rest of the list.
  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  const std::vector<UID> again = Children(layer);
  EXPECT_NE(std::find(again.begin(), again.end(), second), again.end()) << "redo brings the frame back";
}

TEST_F(LayoutTest, FramesStoriesSpreadsAndLayersAreKeptAcrossReopening) {
  // The spread must exist before the frames are made, because TargetLayer(second) looks up its
  // spread layer.
  const UID second = AddSpread();
  ASSERT_NE(second, kInvalidUID);
  const UID graphic = NewFrame(IFramePlacement::kGraphicFrame, TargetLayer(Spread(0)), PMRect(10, 20, 110, 220));
  // The letters outside ASCII make the text pass through the conversion from a narrow string as
  // well as through the saved file; a byte-wise copy would show in the comparison below.
  const UID text = NewFrame(IFramePlacement::kTextFrame, TargetLayer(second), PMRect(50, 50, 300, 400), "Grüße, world");
  ASSERT_NE(graphic, kInvalidUID);
  ASSERT_NE(text, kInvalidUID);
  const std::filesystem::path path = home().path() / "frames.vcdoc";
  std::string error;
  ASSERT_EQ(session().SaveDocument(document_, path.string(), error), kSuccess) << error;
  session().CloseDocument(document_);
  RestartSession();
  document_ = session().OpenDocument(path.string(), error);
  ASSERT_NE(document_, nullptr) << error;

  // Spread(0) comes from the same walk as the left side, so what this fixes is that there are two
  // spreads and that the added one is last.
  ASSERT_EQ(Children(document_->GetRootUID()), (std::vector<UID>{Spread(0), second}));
  EXPECT_EQ(Children(TargetLayer(Spread(0))), std::vector<UID>{graphic});
  EXPECT_EQ(Children(TargetLayer(second)), std::vector<UID>{text});
  InterfacePtr<IFramePlacement> graphicFrame(document_, graphic, UseDefaultIID());
  EXPECT_EQ(graphicFrame->GetFrameKind(), IFramePlacement::kGraphicFrame);
  EXPECT_EQ(graphicFrame->GetFrameBounds(), PMRect(10, 20, 110, 220));
  EXPECT_TRUE(graphicFrame->IsEmpty());
  InterfacePtr<IFramePlacement> textFrame(document_, text, UseDefaultIID());
  EXPECT_EQ(textFrame->GetFrameKind(), IFramePlacement::kTextFrame);
  EXPECT_EQ(textFrame->GetSpread(), second);
  InterfacePtr<ITextModel> story(document_, textFrame->GetStory(), UseDefaultIID());
  ASSERT_TRUE(story);
  EXPECT_EQ(story->GetText(), WideString("Grüße, world"));
  InterfacePtr<IHierarchy> storyNode(document_, textFrame->GetStory(), UseDefaultIID());
  // The story hangs below its text frame, which is why the layer's children above list the frame
  // alone.
  EXPECT_EQ(storyNode->GetParentUID(), text);
}

}  // namespace
