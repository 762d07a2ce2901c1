// The menu actions aimed at links (asset page, link updates) and the
// connector address: which resources they target and when they are enabled.
#include <gtest/gtest.h>

#include "IActionStateList.h"
#include "ILinkResourceInfo.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "MenuActionsTest.h"
#include "VarnelConnectorUIID.h"

namespace {

// The first two differ in asset and count as Korvex assets; the third is an ordinary web link. The
// tests combine them to tell "one asset" from "several" and from "not an asset".
constexpr const char* kAsset = "https://dam.example.test/v4/media/A1B2/photo.tif";
constexpr const char* kOtherAsset = "https://dam.example.test/v4/media/C3D4/logo.png";
constexpr const char* kWebLink = "https://www.example.test/pictures/cat.png";

class LinkActionsTest : public MenuActionsTest {
 protected:
  // The resource's information read from its URI, as its handler does when
  // the host first hands the resource out.
  InterfacePtr<ILinkResourceInfo> ReadInfo(UID link) {
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    InterfacePtr<ILinkResourceInfo> info(document(), ResourceOf(link), UseDefaultIID());
    EXPECT_TRUE(info && info->ReadFromResource());
    return info;
  }
  std::string PageOf(UID link) { return ReadInfo(link)->GetUserURL(); }
};

// What counts is the number of distinct resources, not of links: two links to one asset still lead
// to one page, while two assets leave it open which page is meant.
TEST_F(LinkActionsTest, AssetPageIsOfferedForExactlyOneKorvexAsset) {
  const UID asset = AddLink(kAsset);
  const UID sameAsset = AddLink(kAsset);  // a second link to the same resource
  const UID other = AddLink(kOtherAsset);
  const UID web = AddLink(kWebLink);
  // sameAsset is left out because it shares its resource with asset, whose information is read
  // here.
  for (UID link : {asset, other, web}) ReadInfo(link);
  struct Case {
    const char* label;
    std::vector<UID> selected;
    int16 state;
  };
  for (const Case& testCase : {Case{"nothing selected", {}, kDisabled_Unselected},
                               Case{"one asset", {asset}, kEnabledAction},
                               Case{"two links of one asset", {asset, sameAsset}, kEnabledAction},
                               Case{"two assets", {asset, other}, kDisabled_Unselected},
                               Case{"a web link", {web}, kDisabled_Unselected},
                               Case{"an asset and a web link", {asset, web}, kDisabled_Unselected}}) {
    Point(testCase.selected);
    EXPECT_EQ(State(kOpenAssetPageActionID), testCase.state) << testCase.label;
  }
}

TEST_F(LinkActionsTest, AssetPageOpensThePageOfTheAssetInTheBrowser) {
  const UID asset = AddLink(kAsset);
  const std::string page = PageOf(asset);
  // An empty page would make the comparison below meaningless, so the test stops here.
  ASSERT_FALSE(page.empty());
  Point({asset});
  Choose(kOpenAssetPageActionID);
  EXPECT_EQ(BrowserStarts(1), std::vector<std::string>{page});
  EXPECT_TRUE(Alerts().empty());
}

// Disabling the menu entry is not enough: the action is also performed while disabled, and must
// check the address itself.
TEST_F(LinkActionsTest, AssetPageThatIsNoWebAddressIsNeitherOfferedNorOpened) {
  const UID asset = AddLink(kAsset);
  InterfacePtr<ILinkResourceInfo> info = ReadInfo(asset);
  info->SetUserURL("file:///etc/passwd");
  Point({asset});
  EXPECT_EQ(State(kOpenAssetPageActionID), kDisabled_Unselected);
  Choose(kOpenAssetPageActionID);
  // A valid address follows so that the browser log has an entry to wait for and compare.
  info->SetUserURL("https://dam.example.test/page");
  Choose(kOpenAssetPageActionID);
  // Started in that order: had the first been handed over, it would be there too.
  EXPECT_EQ(BrowserStarts(1), std::vector<std::string>{"https://dam.example.test/page"});
}

// Point takes the selection first and then the link under the menu. A link outside the selection
// replaces it as the target; one inside it stands for the whole selection.
TEST_F(LinkActionsTest, TheContextLinkAloneIsTargetedUnlessItIsSelected) {
  const UID asset = AddLink(kAsset);
  const UID other = AddLink(kOtherAsset);
  const UID web = AddLink(kWebLink);
  for (UID link : {asset, other, web}) ReadInfo(link);
  // Two assets are selected, but the web link under the menu is the target and has no asset page.
  Point({asset, other}, web);
  EXPECT_EQ(State(kOpenAssetPageActionID), kDisabled_Unselected) << "only the web link under the menu is targeted";
  Point({web}, asset);
  EXPECT_EQ(State(kOpenAssetPageActionID), kEnabledAction) << "only the asset under the menu is targeted";
  // The same two assets, now with one of them under the menu: both are targeted, and two assets
  // are one too many.
  Point({asset, other}, other);
  EXPECT_EQ(State(kOpenAssetPageActionID), kDisabled_Unselected) << "the row is one of the selected: all are targeted";
  Point({}, asset);
  EXPECT_EQ(State(kUpdateTargetedLinksActionID), kEnabledAction) << "a row without a selection is targeted";
}

// Updating all links depends on what the document holds, updating targeted links on the selection;
// the steps change one condition at a time to keep the two apart.
TEST_F(LinkActionsTest, LinkUpdatesNeedTargetsOrResourcesInTheDocument) {
  vchost::Actions::SetContext(nullptr, {});
  EXPECT_EQ(State(kUpdateAllLinksActionID), kDisabled_Unselected) << "no document in front";
  EXPECT_EQ(State(kUpdateTargetedLinksActionID), kDisabled_Unselected);
  Point({});
  EXPECT_EQ(State(kUpdateAllLinksActionID), kDisabled_Unselected) << "a document without links";
  const UID web = AddLink(kWebLink);
  EXPECT_EQ(State(kUpdateAllLinksActionID), kEnabledAction);
  EXPECT_EQ(State(kUpdateTargetedLinksActionID), kDisabled_Unselected) << "nothing selected";
  Point({web});
  EXPECT_EQ(State(kUpdateTargetedLinksActionID), kEnabledAction);
  // This UID belongs to no link in the document, so a selection that is not empty must still count
  // as having no targets.
  Point({web + 1000});
  EXPECT_EQ(State(kUpdateTargetedLinksActionID), kDisabled_Unselected) << "a selection of no link targets nothing";
}

TEST_F(LinkActionsTest, ClosingTheFrontDocumentLeavesNothingTargeted) {
  const UID web = AddLink(kWebLink);
  // The link is both selected and under the menu, so closing the document has to clear both.
  Point({web}, web);
  // Shows that the action was enabled before, so the disabled state below comes from closing the
  // document.
  ASSERT_EQ(State(kUpdateTargetedLinksActionID), kEnabledAction);
  session().CloseDocument(document());
  EXPECT_EQ(State(kUpdateTargetedLinksActionID), kDisabled_Unselected);
  EXPECT_EQ(State(kUpdateAllLinksActionID), kDisabled_Unselected);
  // A document opened later is not taken for the closed one.
  ASSERT_TRUE(session().NewDocument().IsValid());
  EXPECT_EQ(State(kUpdateAllLinksActionID), kDisabled_Unselected);
}

// The action stays enabled whatever the address is, so the check has to happen when it is chosen.
TEST_F(LinkActionsTest, ConnectorAddressIsOpenedOnlyWhenItIsAWebAddress) {
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  ASSERT_TRUE(properties);
  EXPECT_EQ(State(kOpenConnectorAddressActionID), kEnabledAction) << "the host's state is kept";
  for (const char* refused : {"file:///etc/passwd", "--help", "/usr/bin/xterm", "javascript:alert(1)", "http://",
                              "https://user@/path"}) {
    properties->SetConnectorURL(PMString(refused));
    Choose(kOpenConnectorAddressActionID);
  }
  // The scheme is compared without regard to case, and the address reaches the browser unchanged,
  // query included.
  properties->SetConnectorURL(PMString("HTTPS://connect.example.test/start?from=menu"));
  Choose(kOpenConnectorAddressActionID);
  // A single entry proves that the six addresses before it started nothing.
  EXPECT_EQ(BrowserStarts(1), std::vector<std::string>{"HTTPS://connect.example.test/start?from=menu"});
}

TEST_F(LinkActionsTest, AboutShowsTheAboutTextWithOneButton) {
  Choose(kAboutActionID);
  const std::vector<vchost::Alerts::Record> alerts = Alerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].kind, "modal");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(alerts[0].icon, 1);
  // rfind with position 0 can match only at the start, so this checks that the message begins with
  // the product name and leaves the rest open.
  EXPECT_EQ(alerts[0].message.rfind("Varnel Connector for Korvex", 0), 0u) << alerts[0].message;
}

}  // namespace
