// The layout tree of a document: a new document's first spread and page, and
// a placed item's place in the tree, kept across saving and reopening.
#include <gtest/gtest.h>

#include "IGeometry.h"
#include "IImportProvider.h"
#include "ISelectionUtils.h"
#include "ILink.h"
#include "IPageItemLink.h"
#include "LayoutFixture.h"
#include "UtilsBoss.h"

namespace {

using vctest::LayoutTest;

TEST_F(LayoutTest, NewDocumentHasOneSpreadHoldingOneLetterPage) {
  std::vector<UID> spreads = Children(document_->GetRootUID());
  ASSERT_EQ(spreads.size(), 1u);
  EXPECT_EQ(document_->GetClass(spreads[0]), kSpreadBoss);
  std::vector<UID> pages = Children(spreads[0]);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(document_->GetClass(pages[0]), kPageBoss);
  // The walk above went down from spread to page; this checks the link back up, which is stored as
  // the page's own parent.
  InterfacePtr<IHierarchy> page(document_, pages[0], UseDefaultIID());
  EXPECT_EQ(page->GetParentUID(), spreads[0]);
  InterfacePtr<IGeometry> geometry(document_, pages[0], UseDefaultIID());
  // US Letter in points at 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
  EXPECT_EQ(geometry->GetBounds(), PMRect(0, 0, 612, 792));
  EXPECT_TRUE(Children(pages[0]).empty());
}

TEST_F(LayoutTest, PlacedItemKeepsItsPlaceBoundsAndLinkAcrossReopening) {
  // Filled by the import with the UIDs of the new objects. It is declared outside the block
  // because the UIDs are compared again after the document is reopened.
  IImportProvider::Placed placed;
  {
    // The block ends the life of both interface pointers before the session that gave them is
    // restarted.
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
  // From here the old `document_` must not be used. It is assigned again from the reopened file
  // before `FirstPage` and `Children` read through it.
  session().CloseDocument(document_);
  RestartSession();
  document_ = session().OpenDocument(path.string(), error);
  ASSERT_NE(document_, nullptr) << error;

  const UID page = FirstPage();
  // The page must hold this one item under its old UID, so the comparison fails on a lost, doubled
  // or renumbered item alike.
  EXPECT_EQ(Children(page), std::vector<UID>{placed.pageItem});
  EXPECT_EQ(document_->GetClass(placed.pageItem), kGraphicPageItemBoss);
  InterfacePtr<IHierarchy> item(document_, placed.pageItem, UseDefaultIID());
  EXPECT_EQ(item->GetParentUID(), page);
  InterfacePtr<IGeometry> bounds(document_, placed.pageItem, UseDefaultIID());
  // A square of 144 points, 180 - 36 on each side, with its corner 36 points in.
  EXPECT_EQ(bounds->GetBounds(), PMRect(36, 36, 180, 180));
  InterfacePtr<IPageItemLink> itemLink(document_, placed.pageItem, UseDefaultIID());
  // Item and link point at each other, so both directions are checked: item to link here, link to
  // item below.
  EXPECT_EQ(itemLink->GetLink(), placed.link);
  InterfacePtr<ILink> link(document_, placed.link, UseDefaultIID());
  EXPECT_EQ(link->GetObject(), placed.pageItem);
  EXPECT_EQ(link->GetResource(), placed.resource);
}

}  // namespace
