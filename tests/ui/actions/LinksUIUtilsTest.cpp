// The host's links-UI utilities: the selection of the active context as
// resources or links, and the resource of the link under the context menu.
#include <gtest/gtest.h>

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinksUIUtils.h"
#include "InterfacePtr.h"
#include "MenuActionsTest.h"
#include "UtilsBoss.h"

namespace {

class LinksUIUtilsTest : public MenuActionsTest {
 protected:
  // When the utility is missing the test fails, yet an empty list still comes back. The
  // expectation on `utils` is what keeps a later check for an empty list from passing for that
  // reason.
  UIDList Selection(int32 kind) {
    InterfacePtr<ILinksUIUtils> utils(UtilsBoss::QueryUtils<ILinksUIUtils>());
    UIDList list;
    if (utils) utils->GetSelectedLinkResources(list, kind);
    EXPECT_TRUE(utils);
    return list;
  }
  // A missing utility and a menu without a link both give kInvalidUIDRef, so the checks for an
  // invalid result count only beside the one that gets a real resource.
  UIDRef ContextResource() {
    InterfacePtr<ILinksUIUtils> utils(UtilsBoss::QueryUtils<ILinksUIUtils>());
    return utils ? utils->GetContextLinkResource(nullptr) : kInvalidUIDRef;
  }
};

TEST_F(LinksUIUtilsTest, SelectionIsListedOnceEachInOrderWithoutLinksThatAreGone) {
  const UID first = AddLink("https://www.example.test/a.png");
  const UID again = AddLink("https://www.example.test/a.png");
  const UID second = AddLink("https://www.example.test/b.png");
  const UID gone = AddLink("https://www.example.test/c.png");
  InterfacePtr<ILinkManager> links(document(), document()->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(links);
  ASSERT_EQ(links->DeleteLink(gone), kSuccess);
  // Five entries with one deleted link and one repeat leave the links second, first, again. As
  // resources, first and again share one URI and so fall together, which leaves two.
  Point({second, gone, first, again, second});

  const UIDList resources = Selection(ILinksUIUtils::kSelectedResources);
  EXPECT_EQ(resources.GetDataBase(), document());
  EXPECT_EQ(resources.UIDs(), (std::vector<UID>{ResourceOf(second), ResourceOf(first)}));
  EXPECT_EQ(Selection(ILinksUIUtils::kSelectedLinks).UIDs(), (std::vector<UID>{second, first, again}));
}

TEST_F(LinksUIUtilsTest, ContextResourceIsThatOfTheLinkUnderTheMenu) {
  const UID link = AddLink("https://www.example.test/a.png");
  Point({});
  EXPECT_FALSE(ContextResource().IsValid()) << "no row under the menu";
  Point({}, link);
  EXPECT_EQ(ContextResource(), UIDRef(document(), ResourceOf(link)));
  Point({}, link + 1000);
  EXPECT_FALSE(ContextResource().IsValid()) << "a row of no link";
  // Called directly because Point passes the fixture's document. The link stays valid, so the
  // missing document alone accounts for the invalid result.
  vchost::Actions::SetContext(nullptr, {}, link);
  EXPECT_FALSE(ContextResource().IsValid()) << "no document in front";
  EXPECT_TRUE(Selection(ILinksUIUtils::kSelectedResources).IsEmpty());
}

}  // namespace
