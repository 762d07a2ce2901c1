// The Korvex column of the Links panel through the real model plug-in:
// statuses, texts and tips, the group rules, sorting, and the clicks that
// ask for a resolution switch.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "HostActions.h"
#include "ILink.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResourceStateUpdateCmdData.h"
#include "ITestValue.h"
#include "TestPlugInIDs.h"
#include "ILinkResourceInfo.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "LinksPanelHostTest.h"

namespace {

using Kind = LinksPanelHostTest::ResourceSetting::Kind;
using Setting = LinksPanelHostTest::ResourceSetting;
constexpr auto kAvailable = ILinkResource::kAvailable;
constexpr auto kMissing = ILinkResource::kMissing;
constexpr auto kOutOfDate = ILinkResource::kOutOfDate;
constexpr auto kServerError = ILinkResource::kServerError;
constexpr auto kInaccessible = ILinkResource::kInaccessible;

// The cases fill Setting by position: kind, then resolution (0 undecided, 1 low, 2 high), then the
// resource's state, then a second state whose kOutOfDate the cases call updating, then the
// signed-in and the authorised marks. The tests check the column by the status number of a cell
// and, where it matters, by its text, tip and action.
class KorvexColumnTest : public LinksPanelHostTest {
 protected:
  // Every status the given link's cell shows, as the panel shows it.
  int32 StatusOf(UID link, UID resource) { return KorvexCell(link, resource).status; }
  int32 StatusOfLink(UID resource) { return StatusOf(LinkOf(resource), resource); }
  // A link whose resource is gone, holding the nested links of `nested`.
  UID HolderOf(const std::vector<UID>& nested) {
    // The holder starts with a web resource only because a link is created from one. Once that
    // resource is taken away, the nested links are all that can give the cell a status. They are
    // created in the order of `nested`, which the precedence test relies on.
    const UID holder = CreateLink(CreateResource("holder", Setting{Kind::kWeb}));
    for (UID resource : nested) CreateNestedLink(holder, resource);
    InterfacePtr<ILink> link(document(), holder, UseDefaultIID());
    link->SetResource(kInvalidUID);
    return holder;
  }
};

// One row of the status table. The keys are translated when they are compared, so the table holds
// in whatever language the string table gives.
struct CellCase {
  const char* name;
  Setting setting;
  int32 status;
  const char* text;  // string key; empty: no text
  const char* tip;   // string key; empty: no tip
  bool action;
};

TEST_F(KorvexColumnTest, EveryStatusShowsItsTextTipAndAction) {
  // The rows also fix what outranks what. Being out of date changes nothing for a resolution (2104
  // stays 2104), while updating moves low from 2104 to 2106 and high from 2108 to 2110 and takes
  // the action away. A refusal hides the resolution, and for a workflow file the version text too.
  // Missing or failing resources show 2112 even while updating, and a web link shows 2112 even
  // when refused.
  const std::vector<CellCase> cases{
      {"low", {Kind::kAsset, 1}, 2104, "kKorvexLowRes", "kKorvexLowResTip", true},
      {"low out of date", {Kind::kAsset, 1, kOutOfDate}, 2104, "kKorvexLowRes", "kKorvexLowResTip", true},
      {"high", {Kind::kAsset, 2}, 2108, "kKorvexHighRes", "kKorvexHighResTip", true},
      {"high out of date", {Kind::kAsset, 2, kOutOfDate}, 2108, "kKorvexHighRes", "kKorvexHighResTip", true},
      {"low updating", {Kind::kAsset, 1, kAvailable, kOutOfDate}, 2106, "kKorvexLowRes", "", false},
      {"high updating", {Kind::kAsset, 2, kAvailable, kOutOfDate}, 2110, "kKorvexHighRes", "", false},
      {"undecided out of date", {Kind::kAsset, 0, kOutOfDate}, 2112, "", "", false},
      {"undecided", {Kind::kAsset, 0}, 2112, "", "", false},
      {"refused, not signed in", {Kind::kAsset, 1, kInaccessible, kAvailable, false, true}, 2100,
       "kKorvexUnauthenticated", "kKorvexUnauthenticatedTip", false},
      {"refused, not authorised", {Kind::kAsset, 1, kInaccessible, kAvailable, true, false}, 2102,
       "kKorvexUnauthorized", "", false},
      {"refused, both marks set", {Kind::kAsset, 2, kInaccessible}, 2100, "kKorvexUnauthenticated",
       "kKorvexUnauthenticatedTip", false},
      {"refused workflow file", {Kind::kWorkflow, 2, kInaccessible, kAvailable, true, false}, 2102,
       "kKorvexUnauthorized", "", false},
      {"missing", {Kind::kAsset, 1, kMissing}, 2112, "", "", false},
      {"service failing", {Kind::kAsset, 2, kServerError}, 2112, "", "", false},
      {"missing even while updating", {Kind::kAsset, 1, kMissing, kOutOfDate}, 2112, "", "", false},
      {"web link", {Kind::kWeb}, 2112, "", "", false},
      {"refused web link", {Kind::kWeb, 1, kInaccessible, kAvailable, false, false}, 2112, "", "", false},
  };
  int number = 0;
  for (const CellCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The cases share one document, so each gets a name of its own (A1, A2 and so on). Resources
    // of earlier cases stay there, which does no harm as each case asks only for the cell of its
    // own link.
    const UID resource = PlaceResource(Numbered("A", ++number), testCase.setting);
    const vchost::LinksPanelCell cell = KorvexCell(LinkOf(resource), resource);
    EXPECT_EQ(cell.status, testCase.status);
    EXPECT_EQ(cell.pluginID, 0x164D00u);
    // An empty key stands for an empty cell and is compared as such, without looking it up in the
    // string table.
    EXPECT_EQ(cell.text, *testCase.text == '\0' ? "" : Translated(testCase.text));
    EXPECT_EQ(cell.tip, *testCase.tip == '\0' ? "" : Translated(testCase.tip));
    EXPECT_EQ(cell.hasAction, testCase.action);
  }
}

TEST_F(KorvexColumnTest, ColumnIsNamedAndIdentifiedByThePlugIn) {
  const vchost::LinksPanelColumn& column = panel().Columns().at(static_cast<std::size_t>(korvexColumn()));
  EXPECT_EQ(column.key, "kLinkInfoKorvex");
  EXPECT_EQ(column.name, Translated("kLinkInfoKorvex"));
  // The comparison with the translated key would also hold if neither side had been translated.
  // This one rules that out.
  EXPECT_NE(column.name, column.key) << "the column's name is translated from the plug-in's string table";
  EXPECT_EQ(column.id, 2000);
  EXPECT_EQ(column.pluginID, 0x164D00u);
  EXPECT_EQ(column.owner, "VarnelConnector");
  EXPECT_EQ(column.minimumWidth, 16);
}

TEST_F(KorvexColumnTest, WorkflowFileShowsItsVersion) {
  const UID resource = PlaceResource("W1", Setting{Kind::kWorkflow});
  const vchost::LinksPanelCell cell = KorvexCell(LinkOf(resource), resource);
  EXPECT_EQ(cell.status, 2114);
  std::string expected = Translated("kKorvexWorkflowVwersion");
  // This has to stop the test when the marker is absent: npos + 2 wraps round to 1, and the lines
  // below would then join the whole text, the 7 and the text again from its second character.
  ASSERT_NE(expected.find("^1"), std::string::npos) << "the workflow text takes the version as its parameter";
  const std::size_t marker = expected.find("^1");
  // The expected text is built by putting 7 in place of the two characters of the marker. With the
  // marker at 4, characters 0 to 3 are kept, 7 follows, and the rest is taken from 6 on.
  std::string withVersion = expected.substr(0, marker);
  withVersion.append("7").append(expected.substr(marker + 2));
  EXPECT_EQ(cell.text, withVersion);
  EXPECT_EQ(cell.tip, "");
  EXPECT_FALSE(cell.hasAction);
}

TEST_F(KorvexColumnTest, ResourceOfSeveralLinksGetsAGroupRow) {
  const UID resource = PlaceResource("G1", Setting{Kind::kAsset, 1});
  const UID second = CreateLink(resource);
  const UID single = PlaceResource("G2", Setting{Kind::kAsset, 2});
  const std::vector<vchost::LinksPanelRow> rows = panel().Rows();
  // Four rows for three links: a group row for the first resource, its two links below it at depth
  // 1, and the second resource's only link, which gets no group row and stays at depth 0.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].kind, vchost::LinksPanelRow::Kind::kResource);
  // A group row stands for a resource and not for one of its links, so its link is invalid. A
  // click on it has to be told by the resource alone.
  EXPECT_EQ(rows[0].link, kInvalidUID);
  EXPECT_EQ(rows[0].resource, resource);
  EXPECT_EQ(rows[2].link, second);
  EXPECT_EQ(rows[2].depth, 1);
  EXPECT_EQ(rows[3].resource, single);
  EXPECT_EQ(rows[3].depth, 0);
  const vchost::LinksPanelCell group = rows[0].cells.at(static_cast<std::size_t>(korvexColumn()));
  EXPECT_EQ(group.status, 2104) << "the group row takes the status its links give";
  EXPECT_TRUE(group.hasAction);
}

TEST_F(KorvexColumnTest, GroupRowOfWorkflowLinksWithoutResourceShowsThePlainText) {
  // The workflow file is placed first and the asset last. A scan from the last link meets the low
  // asset first, so status 2114 can only come from precedence and not from position.
  const UID holder = HolderOf({PlaceResource("W1", Setting{Kind::kWorkflow}), PlaceResource("A1", Setting{Kind::kAsset, 1})});
  const vchost::LinksPanelCell cell = KorvexCell(holder, kInvalidUID);
  EXPECT_EQ(cell.status, 2114) << "a workflow file wins over the resolutions";
  // The holder has no resource of its own, and the text expected is the one without a version,
  // under another key than the text for a link that has its workflow resource.
  EXPECT_EQ(cell.text, Translated("kKorvexWorkflow"));
  EXPECT_FALSE(cell.hasAction);
}

// The order of `nested` is part of the case, because between refusals it is the position that
// decides.
struct NestedCase {
  const char* name;
  std::vector<Setting> nested;  // in the order they were placed
  int32 status;
};

TEST_F(KorvexColumnTest, NestedLinksDecideByPrecedenceScanningFromTheLast) {
  const Setting low{Kind::kAsset, 1};
  const Setting high{Kind::kAsset, 2};
  const Setting lowUpdating{Kind::kAsset, 1, kAvailable, kOutOfDate};
  const Setting highUpdating{Kind::kAsset, 2, kAvailable, kOutOfDate};
  const Setting unauthenticated{Kind::kAsset, 1, kInaccessible, kAvailable, false, true};
  const Setting unauthorized{Kind::kAsset, 1, kInaccessible, kAvailable, true, false};
  const Setting web{Kind::kWeb};
  // Together the cases give the order: a refusal, then low, high, updating low, updating high, and
  // 2112 when no nested link has a status to give. In the second case the high one stands in the
  // middle, so being first or last cannot explain its win. The two refusal cases hold the same
  // three settings with the ends swapped, and the status follows whichever refusal is last: 2102,
  // then 2100.
  const std::vector<NestedCase> cases{
      {"low wins over high", {high, low}, 2104},
      {"high wins over the updating ones", {lowUpdating, high, highUpdating}, 2108},
      {"updating low wins over updating high", {highUpdating, lowUpdating}, 2106},
      {"updating high alone", {web, highUpdating}, 2110},
      {"only web links", {web, web}, 2112},
      {"the last refusal is met first", {unauthenticated, low, unauthorized}, 2102},
      {"the last refusal is met first, reversed", {unauthorized, low, unauthenticated}, 2100},
  };
  // The count runs on across the cases, so names do not repeat within the shared document: the
  // first case makes N1 and N2, the second N3 to N5, and the last ends at N17.
  int number = 0;
  for (const NestedCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::vector<UID> resources;
    for (const Setting& setting : testCase.nested)
      resources.push_back(CreateResource(Numbered("N", ++number), setting));
    const UID holder = HolderOf(resources);
    EXPECT_EQ(StatusOf(holder, kInvalidUID), testCase.status);
  }
}

TEST_F(KorvexColumnTest, NestedRowsAreShownUnderTheirLinkAndDecideAnAssetAtRest) {
  // The holder is itself a low-resolution asset in no state of its own: its
  // nested links decide.
  const UID holderResource = CreateResource("H1", Setting{Kind::kAsset, 1});
  const UID holder = CreateLink(holderResource);
  const UID nestedResource = CreateResource("N1", Setting{Kind::kAsset, 2});
  const UID nested = CreateNestedLink(holder, nestedResource);
  const std::vector<vchost::LinksPanelRow> rows = panel().Rows();
  // The nested link is counted under its holder only. A row of its own at the top level would make
  // three.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].link, holder);
  EXPECT_EQ(rows[1].kind, vchost::LinksPanelRow::Kind::kNestedLink);
  EXPECT_EQ(rows[1].link, nested);
  EXPECT_EQ(rows[1].resource, nestedResource);
  EXPECT_EQ(rows[1].depth, 1);
  // By its own resource the holder would show 2104. The 2108 is the status of the nested
  // high-resolution asset, so the nested link has decided.
  EXPECT_EQ(rows[0].cells.at(static_cast<std::size_t>(korvexColumn())).status, 2108);
  EXPECT_EQ(rows[1].cells.at(static_cast<std::size_t>(korvexColumn())).status, 2108);
}

TEST_F(KorvexColumnTest, SortingOrdersRowsByStatusKeepingTiesInPlace) {
  const UID high = PlaceResource("S1", Setting{Kind::kAsset, 2});
  const UID web = PlaceResource("S2", Setting{Kind::kWeb});
  const UID firstLow = PlaceResource("S3", Setting{Kind::kAsset, 1});
  const UID workflow = PlaceResource("S4", Setting{Kind::kWorkflow});
  const UID secondLow = PlaceResource("S5", Setting{Kind::kAsset, 1});
  const UID refused = PlaceResource("S6", Setting{Kind::kAsset, 1, kInaccessible, kAvailable, false, true});
  // Asks the panel for its rows afresh at each call, so it shows the effect of the latest sort.
  // Each resource here has a single link and so gives exactly one row.
  auto order = [&] {
    std::vector<UID> resources;
    for (const vchost::LinksPanelRow& row : panel().Rows()) resources.push_back(row.resource);
    return resources;
  };
  EXPECT_EQ(order(), (std::vector<UID>{high, web, firstLow, workflow, secondLow, refused})) << "document order";
  ASSERT_TRUE(panel().SortBy(korvexColumn()));
  // In document order the statuses are 2108, 2112, 2104, 2114, 2104 and 2100. Ascending they
  // become 2100, 2104, 2104, 2108, 2112 and 2114, with S3 before S5 as in the document.
  EXPECT_EQ(order(), (std::vector<UID>{refused, firstLow, secondLow, high, web, workflow}));
  ASSERT_TRUE(panel().SortBy(korvexColumn(), false));
  // Descending is not the ascending list reversed: the two lows at 2104 still stand in document
  // order, S3 before S5. A plain reversal would swap them.
  EXPECT_EQ(order(), (std::vector<UID>{workflow, web, high, firstLow, secondLow, refused}));
  // A column index the panel does not have is refused by the return value.
  EXPECT_FALSE(panel().SortBy(99));
}

TEST_F(KorvexColumnTest, ClickingAResolutionCellAsksToSwitchThatResource) {
  const UID low = PlaceResource("C1", Setting{Kind::kAsset, 1});
  const UID high = PlaceResource("C2", Setting{Kind::kAsset, 2});
  // A second low asset that nobody clicks. It would turn up in the first request if a plain click
  // reached beyond its own row.
  PlaceResource("C3", Setting{Kind::kAsset, 1});
  EXPECT_EQ(panel().Click(LinkOf(low), low, korvexColumn(), false), vchost::LinksPanel::ClickResult::kActed);
  EXPECT_EQ(panel().Click(LinkOf(high), high, korvexColumn(), false), vchost::LinksPanel::ClickResult::kActed);
  const std::vector<SwitchRequest> requests = SwitchRequests();
  // Requests add up from click to click in the order they were made, so request 0 belongs to the
  // low cell and request 1 to the high one. Each asks for the resolution its asset does not have.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].toHigh);
  EXPECT_EQ(requests[0].resources.UIDs(), std::vector<UID>{low}) << "without Option/Alt only the clicked resource";
  EXPECT_EQ(requests[0].resources.GetDataBase(), document());
  EXPECT_TRUE(requests[0].flag);
  EXPECT_FALSE(requests[1].toHigh);
  EXPECT_EQ(requests[1].resources.UIDs(), std::vector<UID>{high});
}

TEST_F(KorvexColumnTest, OptionAltClickSwitchesEveryAssetAtTheSameResolution) {
  const UID first = PlaceResource("L1", Setting{Kind::kAsset, 1});
  // The high asset, the web link and the workflow file are there to be left out of the request:
  // only assets at the clicked cell's resolution may be in it.
  PlaceResource("H1", Setting{Kind::kAsset, 2});
  const UID second = PlaceResource("L2", Setting{Kind::kAsset, 1});
  PlaceResource("W1", Setting{Kind::kWeb});
  PlaceResource("F1", Setting{Kind::kWorkflow});
  // Out of date but still low: its cell shows 2104 like the others, so it has to be switched with
  // them.
  const UID third = PlaceResource("L3", Setting{Kind::kAsset, 1, kOutOfDate});
  EXPECT_EQ(panel().Click(LinkOf(second), second, korvexColumn(), true), vchost::LinksPanel::ClickResult::kActed);
  const std::vector<SwitchRequest> requests = SwitchRequests();
  ASSERT_EQ(requests.size(), 1u) << "one command for all of them";
  EXPECT_TRUE(requests[0].toHigh);
  // The resources come in the order they were placed. The clicked one, L2, does not move to the
  // front.
  EXPECT_EQ(requests[0].resources.UIDs(), (std::vector<UID>{first, second, third}));
  EXPECT_TRUE(requests[0].flag);
}

TEST_F(KorvexColumnTest, OptionAltClickOnTheOnlyAssetAtItsResolutionSwitchesIt) {
  PlaceResource("L1", Setting{Kind::kAsset, 1});
  // The lows on either side must stay out, so the request holds the one high asset and asks for
  // low resolution.
  const UID high = PlaceResource("H1", Setting{Kind::kAsset, 2});
  PlaceResource("L2", Setting{Kind::kAsset, 1});
  EXPECT_EQ(panel().Click(LinkOf(high), high, korvexColumn(), true), vchost::LinksPanel::ClickResult::kActed);
  const std::vector<SwitchRequest> requests = SwitchRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].toHigh);
  EXPECT_EQ(requests[0].resources.UIDs(), std::vector<UID>{high});
}

TEST_F(KorvexColumnTest, ClickOnOneOfSeveralSelectedLinksSwitchesTheSelectedAlikeInOneCommand) {
  const UID low1 = PlaceResource("S1", Setting{Kind::kAsset, 1});
  const UID high = PlaceResource("S2", Setting{Kind::kAsset, 2});
  const UID low2 = PlaceResource("S3", Setting{Kind::kAsset, 1});
  const UID web = PlaceResource("S4", Setting{Kind::kWeb});
  const UID low3 = PlaceResource("S5", Setting{Kind::kAsset, 1});
  // With both links of low2 selected, the resource is reached twice, yet the request may hold it
  // only once.
  const UID second = CreateLink(low2);  // a second link of one selected resource
  // Low like the selected ones but in none of the selections. It shows that a plain click stays
  // within the selection, and that an Option/Alt click does not.
  const UID unselected = PlaceResource("S6", Setting{Kind::kAsset, 1});
  struct SelectionCase {
    const char* name;
    std::vector<UID> selected;  // links
    // The click goes to the link LinkOf gives for this resource. Whether that link is among
    // `selected` decides if the selection counts or only the clicked row does.
    UID clicked;                // resource whose first link's cell is clicked
    bool toHigh;
    std::vector<UID> switched;
  };
  // In the first case six links are selected. The high one and the web link drop out, and low2
  // comes up through two links, so three resources remain in the order of selection: low3, low1,
  // low2. Document order would have put low1 first.
  const std::vector<SelectionCase> cases{
      {"the selected lows, in selection order, each once; neither the high one nor the web link",
       {LinkOf(low3), LinkOf(high), LinkOf(low1), LinkOf(web), LinkOf(low2), second},
       low1,
       true,
       {low3, low1, low2}},
      {"a high cell among them switches the selected highs", {LinkOf(low1), LinkOf(high)}, high, false, {high}},
      {"a click outside the selection switches only its row", {LinkOf(low1), LinkOf(low2)}, unselected, true, {unselected}},
      {"one selected link is its row alone", {LinkOf(low1)}, low1, true, {low1}},
  };
  InterfacePtr<ISwitchRecord> record(UtilsBoss::QueryUtils<ISwitchRecord>());
  ASSERT_TRUE(record);
  for (const SelectionCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Requests from the case before would still be in the record, and the check for exactly one
    // command would then fail from the second case on.
    record->Clear();
    // The click itself carries no selection, so the active context has to be set before it. It is
    // emptied again right after, so that it does not reach into the next case or the next test.
    vchost::Actions::SetContext(document(), test.selected);
    EXPECT_EQ(panel().Click(LinkOf(test.clicked), test.clicked, korvexColumn(), false),
              vchost::LinksPanel::ClickResult::kActed);
    vchost::Actions::SetContext(nullptr, {});
    const std::vector<SwitchRequest> requests = SwitchRequests();
    ASSERT_EQ(requests.size(), 1u) << "one command";
    EXPECT_EQ(requests[0].toHigh, test.toHigh);
    EXPECT_EQ(requests[0].resources.UIDs(), test.switched);
    EXPECT_EQ(requests[0].resources.GetDataBase(), document());
  }

  // With Option/Alt the selection does not count: every asset at that resolution.
  record->Clear();
  vchost::Actions::SetContext(document(), {LinkOf(low1), LinkOf(low2)});
  EXPECT_EQ(panel().Click(LinkOf(low1), low1, korvexColumn(), true), vchost::LinksPanel::ClickResult::kActed);
  vchost::Actions::SetContext(nullptr, {});
  const std::vector<SwitchRequest> requests = SwitchRequests();
  ASSERT_EQ(requests.size(), 1u);
  // Only two links are selected, yet all four lows are switched, now in document order. low2 is
  // again listed once, although it has two links.
  EXPECT_EQ(requests[0].resources.UIDs(), (std::vector<UID>{low1, low2, low3, unselected}));
}

TEST_F(KorvexColumnTest, GroupRowClickSwitchesItsResource) {
  const UID resource = PlaceResource("G1", Setting{Kind::kAsset, 2});
  // The second link is what makes the panel show a group row for this resource.
  CreateLink(resource);
  // An invalid link together with a valid resource names the group row. The request then holds the
  // resource once, not once for each of its links.
  EXPECT_EQ(panel().Click(kInvalidUID, resource, korvexColumn(), false), vchost::LinksPanel::ClickResult::kActed);
  const std::vector<SwitchRequest> requests = SwitchRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].resources.UIDs(), std::vector<UID>{resource});
}

TEST_F(KorvexColumnTest, CellsWithoutActionAskForNothing) {
  // One setting for each way a cell can be without an action: updating, refused, workflow file,
  // web link and missing. The first two and the last are assets with a resolution set, so the
  // resolution alone does not make a cell clickable.
  const std::vector<Setting> settings{{Kind::kAsset, 1, kAvailable, kOutOfDate},
                                      {Kind::kAsset, 2, kInaccessible},
                                      {Kind::kWorkflow},
                                      {Kind::kWeb},
                                      {Kind::kAsset, 1, kMissing}};
  int number = 0;
  for (const Setting& setting : settings) {
    const UID resource = PlaceResource(Numbered("Q", ++number), setting);
    // Option/Alt must not open a way round this: it too starts from the clicked cell, and that
    // cell has no resolution to offer.
    for (bool optionAlt : {false, true})
      EXPECT_EQ(panel().Click(LinkOf(resource), resource, korvexColumn(), optionAlt),
                vchost::LinksPanel::ClickResult::kNoAction)
          << "case " << number;
  }
  // Checked after all ten clicks, five settings with and without Option/Alt, so a request made by
  // any of them would show.
  EXPECT_TRUE(SwitchRequests().empty());
  // A column that does not exist is told apart from a cell that is there but has nothing to do.
  EXPECT_EQ(panel().Click(kInvalidUID, kInvalidUID, 42, false), vchost::LinksPanel::ClickResult::kNoSuchCell);
}

}  // namespace

namespace {

// What the column shows rests on each resource's information, which the host
// reads when a program asks it to: a resource not read yet shows nothing, one
// read already keeps what its checks learnt.
TEST_F(KorvexColumnTest, TheHostReadsWhatTheColumnShowsWhenAskedAndKeepsWhatWasLearnt) {
  InterfacePtr<ILinkManager> manager(document(), document()->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(manager);
  // Makes the resource through the link manager and sets stamp and state directly, without reading
  // its information. That leaves it in the unread state the test starts from.
  const auto unread = [&](const std::string& uri, const char* stamp) {
    const UID uid = manager->CreateResource(URI(WideString(uri)));
    InterfacePtr<ILinkResource> resource(document(), uid, UseDefaultIID());
    resource->SetStamp(WideString(stamp));
    resource->SetState(kAvailable);
    CreateLink(uid);
    return uid;
  };
  const UID low = unread("https://dam.example.test/api/v4/media/R1/?versions=0", "http korvex low 1 2");
  const UID high = unread("https://dam.example.test/api/v4/media/R2/?versions=0", "http korvex high 1 2");
  const UID web = unread("https://www.example.test/images/R3.png", "");
  // Two of the three would show 2104 and 2108 once read. That they show 2112 here proves the stamp
  // alone does not reach the column before a read.
  for (UID resource : {low, high, web}) {
    InterfacePtr<ILinkResourceInfo> info(document(), resource, UseDefaultIID());
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->IsHTTP()) << resource << " is not read before it is asked for";
    EXPECT_EQ(StatusOfLink(resource), 2112) << resource;
  }

  // The list form reads just what it names. The high asset stays at 2112 and so serves as the
  // control.
  vchost::ReadResourceInformation(UIDList(UIDRef(document(), low)));
  EXPECT_EQ(StatusOfLink(low), 2104);
  EXPECT_EQ(StatusOfLink(high), 2112) << "only the resource asked for is read";

  // What a check learnt stays when the host is asked again; the others of
  // the document are read now.
  InterfacePtr<ILinkResourceInfo> lowInfo(document(), low, UseDefaultIID());
  InterfacePtr<ILinkResource> lowResource(document(), low, UseDefaultIID());
  // Stands in for a check that was refused: the mark on the information and the state on the
  // resource are set by hand, and the column needs both to show 2100.
  lowInfo->SetAuthenticated(false);
  lowResource->SetState(kInaccessible);
  // The form taking a document covers all its resources, both the one already read and the two
  // still unread, so keeping and reading are checked in one call.
  vchost::ReadResourceInformation(document());
  EXPECT_EQ(StatusOfLink(low), 2100) << "the refusal learnt is kept";
  EXPECT_EQ(StatusOfLink(high), 2108);
  // A web link shows 2112 before and after its read, so the status cannot tell whether it was
  // read. IsHTTP can.
  InterfacePtr<ILinkResourceInfo> webInfo(document(), web, UseDefaultIID());
  EXPECT_TRUE(webInfo->IsHTTP());
  EXPECT_FALSE(webInfo->IsKorvexAsset());
  EXPECT_EQ(StatusOfLink(web), 2112);

  // The cast picks the form that takes a document. Neither a null document nor the empty list that
  // follows may disturb what has been read, hence the repeated check of 2108.
  vchost::ReadResourceInformation(static_cast<IDataBase*>(nullptr));  // nothing to read, nothing happens
  vchost::ReadResourceInformation(UIDList(document()));
  EXPECT_EQ(StatusOfLink(high), 2108);
}

// The host reads a resource's information when the resource is updated, as
// its Links panel does, with nobody asking: a resource not read yet is read
// with its new stamp; one read already keeps what its checks learnt; a
// relinked one is read again from its new URI.
TEST_F(KorvexColumnTest, TheHostReadsWhatTheColumnShowsWhenAResourceIsUpdated) {
  InterfacePtr<ILinkManager> manager(document(), document()->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(manager);
  const UID asset = manager->CreateResource(URI(WideString("https://dam.example.test/api/v4/media/R1/?versions=0")));
  InterfacePtr<ILinkResource> resource(document(), asset, UseDefaultIID());
  ASSERT_TRUE(resource);
  resource->SetStamp(WideString("http korvex low 1 2"));
  CreateLink(asset);
  InterfacePtr<ILinkResourceInfo> info(document(), asset, UseDefaultIID());
  ASSERT_TRUE(info);
  // The later checks mean something only if the resource starts unread. Otherwise its information
  // might have been there before the update.
  ASSERT_FALSE(info->IsHTTP()) << "made behind the host's back: not read yet";
  EXPECT_EQ(StatusOfLink(asset), 2112);

  // Runs one state update command on the resource, a fresh command each time; `setAction` fills in
  // only what that update is to change. It returns nothing because the ASSERT macros may be used
  // only in functions returning void.
  const auto update = [&](auto setAction) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkResourceStateUpdateCmdBoss));
    InterfacePtr<ILinkResourceStateUpdateCmdData> data(command, UseDefaultIID());
    ASSERT_TRUE(command && data);
    data->SetResource(UIDRef(document(), asset), kTrue);
    setAction(*data);
    ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
  };
  // The stamp changes from low to high in the same update. A read of the old stamp would give
  // 2104, so 2108 shows that the reading comes after the writing.
  update([](ILinkResourceStateUpdateCmdData& data) {
    data.SetStampAction(WideString("http korvex high 3 2"), IDTime(3), 2);
  });
  EXPECT_TRUE(info->IsHTTP());
  EXPECT_EQ(StatusOfLink(asset), 2108) << "read with the stamp the update wrote";

  // The mark is set directly and the refused state comes with the update below. Were the
  // information read anew by that update, the mark could be lost, as the relink at the end shows.
  info->SetAuthenticated(false);
  update([](ILinkResourceStateUpdateCmdData& data) {
    data.SetStateAction(ILinkResource::kInaccessible, WideString("http korvex high 4 2"), IDTime(4), 2);
  });
  EXPECT_EQ(StatusOfLink(asset), 2100) << "the refusal learnt is kept";

  // Only the URI changes. The identifier must follow it from R1 to R9, and the mark learnt for the
  // old asset must go, since it says nothing about the new one.
  update([](ILinkResourceStateUpdateCmdData& data) {
    data.SetURIAction(URI(WideString("https://dam.example.test/api/v4/media/R9/?versions=0")));
  });
  EXPECT_EQ(info->GetAssetID(), "R9") << "relinked: read again";
  EXPECT_TRUE(info->IsAuthenticated());
}

// Undo and redo bring resources back: the host reads what they show.
TEST_F(KorvexColumnTest, TheHostReadsWhatTheColumnShowsAfterUndoAndRedo) {
  InterfacePtr<ILinkManager> manager(document(), document()->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(manager);
  const UID asset = manager->CreateResource(URI(WideString("https://dam.example.test/api/v4/media/R1/?versions=0")));
  InterfacePtr<ILinkResource>(document(), asset, UseDefaultIID())->SetStamp(WideString("http korvex low 1 2"));
  const UID link = CreateLink(asset);
  // Fixes the starting point: if the column showed 2104 already, the check after the undo would
  // prove nothing.
  ASSERT_EQ(StatusOfLink(asset), 2112) << "made behind the host's back: not read yet";

  // The test plug-in's link command deletes its first link, and the resource with it.
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestRelinkCmdBoss));
  InterfacePtr<ITestValue> data(command, UseDefaultIID());
  ASSERT_TRUE(command && data) << "the test plug-in's link command is not loaded";
  command->SetItemList(UIDList(UIDRef(document(), link)));
  data->Set(1);
  ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
  // The resource must really be gone, so that the undo has something to bring back.
  ASSERT_FALSE(manager->IsResource(asset));

  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  ASSERT_TRUE(manager->IsResource(asset));
  // Before the command this cell showed 2112. Bringing back the old condition alone would give
  // that again, so 2104 shows that the host has read the resource since.
  EXPECT_EQ(StatusOfLink(asset), 2104) << "read after undo";

  // The test plug-in's place command makes a resource without reading it;
  // redo brings it back after its undo.
  InterfacePtr<ICommand> place(CmdUtils::CreateCommand(kTestPlaceLinkCmdBoss));
  InterfacePtr<ITestValue> number(place, UseDefaultIID());
  ASSERT_TRUE(place && number);
  place->SetItemList(UIDList(document()));
  number->Set(7);
  ASSERT_EQ(CmdUtils::ProcessCommand(place), kSuccess);
  UIDList placed(document());
  manager->QueryResources(LinkResourceQuery(), placed);
  // One is the asset the undo brought back, the other is the one the place command has just made.
  // The new one is taken from the second position.
  ASSERT_EQ(placed.Length(), 2);
  const UID made = placed[1];
  InterfacePtr<ILinkResourceInfo> info(document(), made, UseDefaultIID());
  ASSERT_TRUE(info);
  ASSERT_FALSE(info->IsHTTP()) << "not read when the command made it";
  // Redo needs something undone first. The place command is now the latest one, so this removes
  // the resource it made and leaves the first asset alone.
  ASSERT_EQ(CmdUtils::UndoLast(document()), kSuccess);
  ASSERT_FALSE(manager->IsResource(made));
  ASSERT_EQ(CmdUtils::RedoLast(document()), kSuccess);
  ASSERT_TRUE(manager->IsResource(made));
  // The information is asked for again instead of using `info`, which was obtained before the undo
  // took the resource away.
  InterfacePtr<ILinkResourceInfo> back(document(), made, UseDefaultIID());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsKorvexAsset()) << "read after redo";
  // The 7 given to the place command comes back as the asset's identifier, so what was read
  // belongs to this resource and not to R1.
  EXPECT_EQ(back->GetAssetID(), "7");
}

}  // namespace
