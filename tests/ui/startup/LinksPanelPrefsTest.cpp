// The host's Links-panel preferences and its own columns: what is on offer,
// the lists kept with the session data, the panel showing exactly the first
// list, and the cells of the Name, Status, Page and Size columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ColumnKeys.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "IHierarchy.h"
#include "IImportProvider.h"
#include "ILayerList.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ILinksPanelPrefs.h"
#include "ISelectionUtils.h"
#include "ISession.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
#include "LinksPanel.h"
#include "Preferences.h"
#include "UtilsBoss.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in a host session, edits or reads the two column lists through the session's
// ILinksPanelPrefs, and compares them as plain key strings in order. ShownColumns reads the same
// kind of key list from a LinksPanel built over a document, so what is stored can be held against
// what is shown. The plug-ins of a session come from plugInsFolder_, which has to be set before
// StartSession. HostColumnsTest builds on this fixture: its SetUp starts the session and opens a
// document, and its tests place files there and read the cells of the panel's rows.
class LinksPanelPrefsTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return plugInsFolder_; }
  // Picks the folder but starts no session, so a test can still choose other plug-ins through
  // StartWith.
  void SetUp() override {
    HostTest::SetUp();
    plugInsFolder_ = vctest::TestPlugInsFolder("link-factory");
  }

  // A failed ASSERT leaves only this helper, not the calling test: the folder then stays as it was
  // and no new session starts.
  void StartWith(const std::string& folder) {
    if (HasSession()) {
      ASSERT_TRUE(QuitSession().empty());
    }
    plugInsFolder_ = folder;
    StartSession();
  }
  std::string ProductFolder() const {
    const fs::path folder = home().path() / "plugins-product";
    // The links are made on the first call only. A later call in the same test finds the folder
    // and returns the same path; making the links again would throw, because they already exist.
    if (!fs::exists(folder)) {
      fs::create_directories(folder);
      for (const char* file : {"VarnelConnector.so", "VarnelConnectorUI.so"})
        fs::create_symlink(vctest::ProductPlugIn(file).path, folder / file);
    }
    return folder.string();
  }

  // Queried afresh on each call, so a test that restarts the session between two calls does not
  // carry a pointer over from the earlier one.
  static InterfacePtr<ILinksPanelPrefs> Prefs() {
    return InterfacePtr<ILinksPanelPrefs>(QuerySessionPreferences<ILinksPanelPrefs>());
  }
  // Keeps order and repeats as they are, so comparing the result with a Keys literal also checks
  // the order and catches duplicates.
  static Keys KeysOf(const LinksPanelInfoEntryList& entries) {
    Keys keys;
    for (const LinksPanelInfoEntry& entry : entries) keys.push_back(entry.GetKey().GetUTF8String());
    return keys;
  }
  static Keys PanelKeys() {
    LinksPanelInfoEntryList entries;
    Prefs()->GetPanelColumns(entries);
    return KeysOf(entries);
  }
  static Keys InfoKeys() {
    LinksPanelInfoEntryList entries;
    Prefs()->GetInfoAreaEntries(entries);
    return KeysOf(entries);
  }
  // For a key that is not on offer the search gives -1, and the entry at -1 is empty, so the
  // caller gets an empty entry and no failure. SetPanelColumns then drops it.
  static LinksPanelInfoEntry Available(const std::string& key) {
    InterfacePtr<ILinksPanelPrefs> prefs = Prefs();
    return prefs->GetNthAvailableEntry(prefs->FindAvailableEntry(PMString(key)));
  }
  // Builds a new panel on each call, so the answer does not come from a panel made before the
  // lists changed.
  static Keys ShownColumns(IDataBase* document) {
    const vchost::LinksPanel panel(document);
    Keys keys;
    for (const vchost::LinksPanelColumn& column : panel.Columns()) keys.push_back(column.key);
    return keys;
  }

 private:
  std::string plugInsFolder_;
};

TEST_F(LinksPanelPrefsTest, HostColumnsAreOnOfferAndShownByDefault) {
  StartSession();
  InterfacePtr<ILinksPanelPrefs> prefs = Prefs();
  ASSERT_TRUE(prefs);
  LinksPanelInfoEntryList available;
  prefs->GetAvailableEntries(available);
  EXPECT_EQ(KeysOf(available), (Keys{kName, kStatus, kPage, kSize}));
  ASSERT_EQ(prefs->GetAvailableEntryCount(), 4);
  EXPECT_EQ(prefs->GetNthAvailableEntry(2), available[2]);
  // Four entries have the indexes 0 to 3, so 4 and -1 lie just outside either end. Both give an
  // empty entry.
  EXPECT_TRUE(prefs->GetNthAvailableEntry(4).IsEmpty());
  EXPECT_TRUE(prefs->GetNthAvailableEntry(-1).IsEmpty());
  EXPECT_EQ(prefs->FindAvailableEntry(PMString(kSize)), 3);
  EXPECT_EQ(prefs->FindAvailableEntry(PMString(kKorvex)), -1) << "no plug-in offers it here";
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kPage}));
  EXPECT_EQ(InfoKeys(), (Keys{kName, kStatus, kPage, kSize}));
  // Size is on offer and in the info area by default, but not in the panel. The panel list
  // therefore ends at index 2, and index 3 is already empty.
  ASSERT_EQ(prefs->GetPanelColumnCount(), 3);
  EXPECT_EQ(prefs->GetNthPanelColumn(1).GetKey(), PMString(kStatus));
  EXPECT_TRUE(prefs->GetNthPanelColumn(3).IsEmpty());
  ASSERT_EQ(prefs->GetInfoAreaEntryCount(), 4);
  EXPECT_EQ(prefs->GetNthInfoAreaEntry(3).GetKey(), PMString(kSize));
  EXPECT_EQ(ShownColumns(session().NewDocument().GetDataBase()), (Keys{kName, kStatus, kPage}));
}

TEST_F(LinksPanelPrefsTest, ListsKeepTheirOrderWithoutRepeatsAcrossRestarts) {
  StartSession();
  // Of these four entries two survive: the empty one is dropped, and the second Size gives way to
  // the first, which keeps its place at the front.
  Prefs()->SetPanelColumns({Available(kSize), LinksPanelInfoEntry(), Available(kName), Available(kSize)});
  // An empty list counts as a choice of its own: after the restart it is still empty and has not
  // gone back to the defaults.
  Prefs()->SetInfoAreaEntries({});
  EXPECT_EQ(PanelKeys(), (Keys{kSize, kName})) << "empty entries and repeats are left out";
  RestartSession();
  EXPECT_EQ(PanelKeys(), (Keys{kSize, kName}));
  EXPECT_TRUE(InfoKeys().empty());
  EXPECT_EQ(ShownColumns(session().NewDocument().GetDataBase()), (Keys{kSize, kName}));
  Prefs()->ResetToDefaults();
  // Restarting after the reset shows that the defaults also hold in the next session, not just in
  // the running one.
  RestartSession();
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kPage}));
  EXPECT_EQ(InfoKeys(), (Keys{kName, kStatus, kPage, kSize}));
}

TEST_F(LinksPanelPrefsTest, SettingTheSameListChangesNoSessionData) {
  StartSession();
  // The checks need a session that begins unmodified. The first start may write data of its own,
  // so the test goes on in a second one and asserts its state before touching the lists.
  RestartSession();
  ASSERT_FALSE(GetExecutionContextSession()->GetSessionDataBase()->IsModified()) << "a start that changes nothing";
  LinksPanelInfoEntryList defaults;
  Prefs()->GetDefaultPanelColumns(defaults);
  // Nothing has set the panel columns so far, so the defaults are equal to the current list and
  // this call has nothing to change.
  Prefs()->SetPanelColumns(defaults);
  EXPECT_FALSE(GetExecutionContextSession()->GetSessionDataBase()->IsModified());
  // The counter-check: a list that does differ sets the flag, so the unmodified result above is
  // not just a flag that never moves.
  Prefs()->SetPanelColumns({Available(kPage)});
  EXPECT_TRUE(GetExecutionContextSession()->GetSessionDataBase()->IsModified());
}

TEST_F(LinksPanelPrefsTest, ColumnOfAPlugInNotLoadedIsKeptButNotShown) {
  StartWith(ProductFolder());
  ASSERT_EQ(PanelKeys(), (Keys{kName, kStatus, kKorvex, kPage})) << "the UI plug-in's first start";
  StartWith(vctest::TestPlugInsFolder("link-factory"));
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kKorvex, kPage})) << "the user's choice is kept";
  // The panel leaves out the column it cannot fill and closes the gap, while the stored list still
  // has Korvex in third place.
  EXPECT_EQ(ShownColumns(session().NewDocument().GetDataBase()), (Keys{kName, kStatus, kPage}));
  // With the plug-ins back, the column reappears in its old position, taken from the list that was
  // kept.
  StartWith(ProductFolder());
  EXPECT_EQ(ShownColumns(session().NewDocument().GetDataBase()), (Keys{kName, kStatus, kKorvex, kPage}));
}

// A document whose links show in the host's columns: files placed through
// the host's Place, one of them moved to a second page.
class HostColumnsTest : public LinksPanelPrefsTest {
 protected:
  // The session has to run before the preferences, the document and the provider can be asked for.
  // If an ASSERT fails here, GoogleTest skips the test body, so Place can use provider_ without
  // checking it.
  void SetUp() override {
    LinksPanelPrefsTest::SetUp();
    StartSession();
    // Every host column in the panel, so that each can be read and sorted by.
    Prefs()->SetPanelColumns({Available(kName), Available(kStatus), Available(kPage), Available(kSize)});
    document_ = session().NewDocument().GetDataBase();
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    ASSERT_TRUE(utilities);
    provider_.reset(utilities->QueryImportProvider<IImportProvider>());
    ASSERT_TRUE(provider_);
  }
  void TearDown() override {
    // Released before the base tears down. Left to the member's destructor, the release would come
    // only after HostTest::TearDown has finished.
    provider_.reset();
    LinksPanelPrefsTest::TearDown();
  }

  // The same name gives the same path and URI, so placing it twice yields two links to one
  // resource. The 100 bytes written do not show up as the resource's size, which stays unknown
  // until SetSize is called.
  IImportProvider::Placed Place(const std::string& name) {
    folder_.writeFile(name, std::string(100, 'x'));
    IImportProvider::Placed placed;
    const URI uri(WideString("vctest://" + (folder_.path() / name).string()));
    EXPECT_TRUE(provider_->ImportURIAndReport(uri, document_, kFalse, IImportProvider::kMinimalUI, 0, 0, 0, placed));
    // Clears whatever the import left in the global error code, so that later commands such as the
    // one in MoveToNewPage start from kSuccess.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return placed;
  }
  // A second page, on a spread of its own, now holding `pageItem`.
  void MoveToNewPage(UID pageItem) {
    InterfacePtr<ICommand> add(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
    ASSERT_TRUE(add);
    add->SetTarget(document_);
    ASSERT_EQ(CmdUtils::ProcessCommand(add), kSuccess);
    InterfacePtr<ISpreadList> spreads(document_, document_->GetRootUID(), UseDefaultIID());
    // The spread just added is taken to be the last in the list. Each call adds another one, so
    // the second item moved in a test lands on page 3.
    InterfacePtr<ISpread> spread(document_, spreads->GetNthSpreadUID(spreads->GetSpreadCount() - 1), UseDefaultIID());
    InterfacePtr<ILayerList> layers(document_, document_->GetRootUID(), UseDefaultIID());
    ASSERT_TRUE(spread && layers);
    const UID layer = spread->GetSpreadLayer(layers->GetActiveLayer());
    InterfacePtr<IHierarchy> item(document_, pageItem, UseDefaultIID());
    // The old parent is looked up while the item still names it. The move then updates both
    // directions: the item leaves the old layer's children, joins the new layer's, and gets the
    // new layer as its parent.
    InterfacePtr<IHierarchy> oldLayer(document_, item->GetParentUID(), UseDefaultIID());
    ASSERT_EQ(oldLayer->RemoveChild(pageItem), kSuccess);
    InterfacePtr<IHierarchy> newLayer(document_, layer, UseDefaultIID());
    newLayer->AddChild(pageItem);
    item->SetParentUID(layer);
  }
  // Writes the size straight to the resource, so no file of that size is needed, and links that
  // share the resource show the same value.
  void SetSize(UID resource, uint64 size) {
    InterfacePtr<ILinkResource> found(document_, resource, UseDefaultIID());
    found->SetSize(size);
  }
  // The texts of column `key` down the panel's rows.
  std::vector<std::string> Column(vchost::LinksPanel& panel, const char* key) {
    const int32 column = panel.FindColumn(key);
    std::vector<std::string> texts;
    // A negative column index would turn into a huge size_t here, and at() would throw instead of
    // reading outside the cells.
    for (const vchost::LinksPanelRow& row : panel.Rows()) texts.push_back(row.cells.at(static_cast<std::size_t>(column)).text);
    return texts;
  }

  IDataBase* document_ = nullptr;
  InterfacePtr<IImportProvider> provider_;
  vctest::TempFolder folder_;
};

TEST_F(HostColumnsTest, CellsShowNameStatusPageAndSize) {
  const IImportProvider::Placed first = Place("first.png");
  const IImportProvider::Placed second = Place("second.jpg");
  const IImportProvider::Placed third = Place("third.tif");
  MoveToNewPage(second.pageItem);
  // The three sizes sit on the edges of the formatting: 1 takes the singular, 1024 is exactly 1
  // KB, and 1025 is rounded up to 2 KB.
  SetSize(first.resource, 1);
  SetSize(second.resource, 1024);
  SetSize(third.resource, 1025);
  // The status draws on two places: Missing is a state of the resource, while Modified comes from
  // a link whose stamp no longer matches its resource.
  InterfacePtr<ILinkResource>(document_, second.resource, UseDefaultIID())->SetState(ILinkResource::kMissing);
  InterfacePtr<ILink>(document_, third.link, UseDefaultIID())->SetResourceStamp(WideString("taken before a change"));

  vchost::LinksPanel panel(document_);
  EXPECT_EQ(Column(panel, kName), (std::vector<std::string>{"first.png", "second.jpg", "third.tif"}));
  EXPECT_EQ(Column(panel, kStatus), (std::vector<std::string>{"OK", "Missing", "Modified"}));
  EXPECT_EQ(Column(panel, kPage), (std::vector<std::string>{"1", "2", "1"}));
  EXPECT_EQ(Column(panel, kSize), (std::vector<std::string>{"1 byte", "1 KB", "2 KB"}));
  // Reads the cell by link and resource instead of by row, which also gives access to its picture
  // and action.
  const vchost::LinksPanelCell status = panel.Cell(second.link, second.resource, panel.FindColumn(kStatus));
  EXPECT_FALSE(status.hasAction);
  EXPECT_NE(status.status, panel.Cell(first.link, first.resource, panel.FindColumn(kStatus)).status)
      << "each status has its own picture";
}

TEST_F(HostColumnsTest, GroupRowShowsItsResourceAndTheFirstStatusThatIsNotOK) {
  const IImportProvider::Placed first = Place("shared.png");
  const IImportProvider::Placed again = Place("shared.png");
  ASSERT_EQ(first.resource, again.resource);
  SetSize(first.resource, 300);
  // The stamp belongs to the link, not to the resource, so only the second of the two links
  // becomes out of date.
  InterfacePtr<ILink>(document_, again.link, UseDefaultIID())->SetResourceStamp(WideString("older"));
  vchost::LinksPanel panel(document_);
  const std::vector<vchost::LinksPanelRow> rows = panel.Rows();
  // One row for the shared resource, followed by one for each of its two links.
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].kind, vchost::LinksPanelRow::Kind::kResource);
  EXPECT_EQ(Column(panel, kName), (std::vector<std::string>{"shared.png", "shared.png", "shared.png"}));
  // The group row passes over the first link's OK and takes Modified from the second.
  EXPECT_EQ(Column(panel, kStatus), (std::vector<std::string>{"Modified", "OK", "Modified"}));
  EXPECT_EQ(Column(panel, kPage), (std::vector<std::string>{"", "1", "1"})) << "a group has no page of its own";
  EXPECT_EQ(Column(panel, kSize), (std::vector<std::string>{"300 bytes", "300 bytes", "300 bytes"}));
}

// Sorting compares the values, not their texts ("20 KB" comes after "5 KB").
TEST_F(HostColumnsTest, SortingBySizeOrPageComparesNumbers) {
  const IImportProvider::Placed big = Place("big.png");
  const IImportProvider::Placed small = Place("small.png");
  const IImportProvider::Placed unknown = Place("unknown.png");
  const IImportProvider::Placed middle = Place("middle.png");
  // As texts these would sort as "20 KB", "5 KB", "500 bytes", with the biggest first. As numbers
  // they are 500, 5120 and 20480. The file named unknown gets no size on purpose.
  SetSize(big.resource, 20 * 1024);
  SetSize(small.resource, 500);
  SetSize(middle.resource, 5 * 1024);
  // The order of the moves sets the pages: small goes to page 2 and big to page 3, while the other
  // two stay on page 1.
  MoveToNewPage(small.pageItem);
  MoveToNewPage(big.pageItem);
  vchost::LinksPanel panel(document_);
  ASSERT_TRUE(panel.SortBy(panel.FindColumn(kSize)));
  EXPECT_EQ(Column(panel, kName), (std::vector<std::string>{"small.png", "middle.png", "big.png", "unknown.png"}))
      << "an unknown size sorts last";
  ASSERT_TRUE(panel.SortBy(panel.FindColumn(kPage)));
  EXPECT_EQ(Column(panel, kPage), (std::vector<std::string>{"1", "1", "2", "3"}));
  // Two rows share page 1. They stand in the order they were placed, not in the order the size
  // sort left them, which had middle before unknown.
  EXPECT_EQ(Column(panel, kName), (std::vector<std::string>{"unknown.png", "middle.png", "small.png", "big.png"}));
  (void)unknown;
}

}  // namespace
