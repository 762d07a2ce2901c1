// The UI plug-in's start-up in a host with the real plug-ins: the Korvex
// column joins both lists of the Links-panel preferences once per
// installation, wherever the user's set-up lets it, and the Korvex panel is
// asked for its tokens at every start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ColumnKeys.h"
#include "HostFixture.h"
#include "ILinksPanelPrefs.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "LinksPanel.h"
#include "Preferences.h"
#include "startup/IVCMInited.h"

namespace {

namespace fs = std::filesystem;

// Starts the host with a chosen set of plug-ins and checks what the start leaves behind: the two
// column lists, the session's IVCMInited flag, and the events logged by the host's KorvexPanel.
// StartWith can be called repeatedly in one test to play through a user's history, for example the
// model plug-in alone and then both. The host asks for product and plug-ins through the overrides,
// so product_ has to be set before StartWith. The panel's event log and dispatch result are static
// and shared by the tests, and events add up over restarts within one test.
class UIStartupTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return plugInsFolder_; }
  vchost::Product HostProduct() const override { return product_; }

  void SetUp() override {
    HostTest::SetUp();
    vchost::KorvexPanel::ClearEvents();
    vchost::KorvexPanel::SetDispatchResult(kSuccess);
  }
  // The base goes first, so the panel is reset only after its teardown is done and nothing logged
  // on the way reaches the next test.
  void TearDown() override {
    HostTest::TearDown();
    vchost::KorvexPanel::SetDispatchResult(kSuccess);
    vchost::KorvexPanel::ClearEvents();
  }

  // A plug-ins folder of the home holding the product's `files`.
  std::string Folder(const std::string& name, const std::vector<std::string>& files) const {
    const fs::path folder = home().path() / name;
    // An existing folder is returned as it is, whatever files are asked for, so every set of files
    // needs a name of its own. This also lets a test start twice with the same plug-ins without
    // making the links again, which would throw.
    if (fs::exists(folder)) return folder.string();
    fs::create_directories(folder);
    for (const std::string& file : files) fs::create_symlink(vctest::ProductPlugIn(file).path, folder / file);
    return folder.string();
  }
  std::string ModelOnly() const { return Folder("plugins-model", {"VarnelConnector.so"}); }
  std::string UIOnly() const { return Folder("plugins-ui", {"VarnelConnectorUI.so"}); }
  std::string Both() const { return Folder("plugins-both", {"VarnelConnector.so", "VarnelConnectorUI.so"}); }

  // Quits any running session, then starts one with the plug-ins of `folder`.
  void StartWith(const std::string& folder) {
    if (HasSession()) {
      ASSERT_TRUE(QuitSession().empty());
    }
    plugInsFolder_ = folder;
    StartSession();
  }

  static InterfacePtr<ILinksPanelPrefs> Prefs() {
    return InterfacePtr<ILinksPanelPrefs>(QuerySessionPreferences<ILinksPanelPrefs>());
  }
  static Keys KeysOf(const LinksPanelInfoEntryList& entries) {
    Keys keys;
    for (const LinksPanelInfoEntry& entry : entries) keys.push_back(entry.GetKey().GetUTF8String());
    return keys;
  }
  static Keys PanelKeys() {
    LinksPanelInfoEntryList entries;
    // Without the preferences the entries stay empty, so the caller gets an empty list.
    if (InterfacePtr<ILinksPanelPrefs> prefs = Prefs()) prefs->GetPanelColumns(entries);
    return KeysOf(entries);
  }
  static Keys InfoKeys() {
    LinksPanelInfoEntryList entries;
    if (InterfacePtr<ILinksPanelPrefs> prefs = Prefs()) prefs->GetInfoAreaEntries(entries);
    return KeysOf(entries);
  }
  // The available entries of `keys`, as a user's choice would give them.
  static LinksPanelInfoEntryList EntriesOf(const Keys& keys) {
    InterfacePtr<ILinksPanelPrefs> prefs = Prefs();
    LinksPanelInfoEntryList entries;
    for (const std::string& key : keys) {
      // An unknown key leads to index -1 and so to an empty entry, which the check below reports
      // by key. Korvex can be looked up only while a plug-in that offers it is loaded.
      const LinksPanelInfoEntry entry = prefs->GetNthAvailableEntry(prefs->FindAvailableEntry(PMString(key)));
      EXPECT_FALSE(entry.IsEmpty()) << key << " is not on offer";
      entries.push_back(entry);
    }
    return entries;
  }
  // Needs a running session, and replaces both lists as a whole.
  static void ShowColumns(const Keys& panel, const Keys& info) {
    Prefs()->SetPanelColumns(EntriesOf(panel));
    Prefs()->SetInfoAreaEntries(EntriesOf(info));
  }
  // False in two cases: the session has no IVCMInited at all, as with the model plug-in alone, or
  // it has one that is not set yet.
  static bool Inited() {
    InterfacePtr<IVCMInited> inited(GetExecutionContextSession(), UseDefaultIID());
    return inited && inited->IsInited();
  }
  static std::vector<std::string> EventTypes() {
    std::vector<std::string> types;
    for (const PanelEvent& event : vchost::KorvexPanel::Events()) types.push_back(event.type);
    return types;
  }

  // Open to the derived tests, which change it before the first start. The plug-ins folder is
  // private and changes only through StartWith.
  vchost::Product product_ = vchost::Product::kInDesign;

 private:
  std::string plugInsFolder_;
};

TEST_F(UIStartupTest, FirstStartShowsKorvexRightAfterStatusInBothLists) {
  StartWith(Both());
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kKorvex, kPage}));
  // This list has Size as well, but the place of the new column is the same: index 2, right behind
  // Status.
  EXPECT_EQ(InfoKeys(), (Keys{kName, kStatus, kKorvex, kPage, kSize}));
  EXPECT_TRUE(Inited());
  // The panel shows what the preferences list, in their order.
  const vchost::LinksPanel panel(session().NewDocument().GetDataBase());
  std::vector<std::string> shown;
  // Collects the names shown to the user, not the keys, so the column stored as kLinkInfoKorvex
  // appears here as "Korvex".
  for (const vchost::LinksPanelColumn& column : panel.Columns()) shown.push_back(column.name);
  EXPECT_EQ(shown, (std::vector<std::string>{"Name", "Status", "Korvex", "Page"}));
}

// A set-up the user made before the UI plug-in's first start (in a session
// with the model plug-in only), and the lists that start leaves.
struct SetUpCase {
  // Also becomes the last part of the test's name, so it must be unique within the suite and hold
  // only letters, digits and underscores.
  const char* name;
  Keys panelBefore;
  Keys infoBefore;
  Keys panelAfter;
  Keys infoAfter;
};

class UIStartupSetUpTest : public UIStartupTest, public ::testing::WithParamInterface<SetUpCase> {};

// Plays two sessions: the user's lists are stored while the UI plug-in is absent, then its first
// start has to work with them. Each list is judged on its own.
TEST_P(UIStartupSetUpTest, KorvexJoinsEachListThatLacksIt) {
  const SetUpCase& setUp = GetParam();
  StartWith(ModelOnly());
  ShowColumns(setUp.panelBefore, setUp.infoBefore);
  // Were the flag already set here, the next start would skip the set-up and the cases would test
  // nothing.
  ASSERT_FALSE(Inited()) << "nothing gives the session IVCMInited without the UI plug-in";
  StartWith(Both());
  EXPECT_EQ(PanelKeys(), setUp.panelAfter);
  EXPECT_EQ(InfoKeys(), setUp.infoAfter);
  EXPECT_TRUE(Inited());
}

// The cases follow one rule. Korvex goes right behind Status, or behind the first column if there
// is no Status, so Name, Page becomes Name, Korvex, Page. An empty list stays empty, and a list
// that already has Korvex keeps it where it is.
INSTANTIATE_TEST_SUITE_P(
    SetUps, UIStartupSetUpTest,
    ::testing::Values(
        SetUpCase{"NoStatusColumn", {kName, kPage}, {kPage, kSize}, {kName, kKorvex, kPage}, {kPage, kKorvex, kSize}},
        SetUpCase{"StatusLast", {kName, kPage, kStatus}, {kStatus}, {kName, kPage, kStatus, kKorvex}, {kStatus, kKorvex}},
        SetUpCase{"OneColumnThatIsNotStatus", {kSize}, {kName, kStatus}, {kSize, kKorvex}, {kName, kStatus, kKorvex}},
        SetUpCase{"EmptyFirstList", {}, {kName, kStatus, kPage}, {}, {kName, kStatus, kKorvex, kPage}},
        SetUpCase{"EmptyBothLists", {}, {}, {}, {}},
        SetUpCase{"KorvexInTheFirstListOnly", {kKorvex, kName, kStatus}, {kName, kStatus, kSize},
                  {kKorvex, kName, kStatus}, {kName, kStatus, kKorvex, kSize}},
        SetUpCase{"KorvexInTheSecondListOnly", {kStatus, kName}, {kSize, kKorvex}, {kStatus, kKorvex, kName},
                  {kSize, kKorvex}},
        SetUpCase{"KorvexInBothLists", {kPage, kKorvex}, {kKorvex}, {kPage, kKorvex}, {kKorvex}}),
    [](const ::testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

TEST_F(UIStartupTest, ColumnHiddenAfterTheFirstStartStaysHidden) {
  StartWith(Both());
  // Takes Korvex out of the panel but leaves it first in the info area, so the next start could go
  // wrong in either list: by adding it again or by moving it.
  ShowColumns({kName, kStatus, kPage}, {kKorvex, kName});
  StartWith(Both());
  EXPECT_TRUE(Inited()) << "the flag is kept with the session data";
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kPage}));
  EXPECT_EQ(InfoKeys(), (Keys{kKorvex, kName}));
}

TEST_F(UIStartupTest, StartWithoutTheModelAddsNothingAndIsNotRepeated) {
  StartWith(UIOnly());
  EXPECT_TRUE(Inited()) << "the set-up counts as done even when no Korvex column is on offer";
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kPage}));
  EXPECT_TRUE(EventTypes().empty()) << "no facade, no token request";
  // The model now offers the column, but the flag from the previous start keeps it out of the
  // list. The token request does not depend on that flag and is made now.
  StartWith(Both());
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kPage})) << "the set-up runs once per installation";
  EXPECT_EQ(EventTypes(), (std::vector<std::string>{"idKorvexSetTokens"}));
}

struct ProductCase {
  const char* name;
  vchost::Product product;
  // The application ID expected in the event when the host runs as this product.
  const char* application;
};

class UIStartupTokenTest : public UIStartupTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(UIStartupTokenTest, TokensAreRequestedFromThePanelAtEveryStart) {
  // Set before the first start, because the host takes its product from HostProduct, which returns
  // this member.
  product_ = GetParam().product;
  StartWith(Both());
  StartWith(Both());
  // The log is not cleared between the two starts, so it holds the requests of both.
  const std::vector<PanelEvent> events = vchost::KorvexPanel::Events();
  ASSERT_EQ(events.size(), 2u) << "one request per start";
  for (const PanelEvent& event : events) {
    EXPECT_EQ(event.type, "idKorvexSetTokens");
    EXPECT_EQ(event.applicationID, GetParam().application);
    // The event is a bare request and carries no data of its own.
    EXPECT_FALSE(event.data.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Products, UIStartupTokenTest,
                         ::testing::Values(ProductCase{"InDesign", vchost::Product::kInDesign, "IDSN"},
                                           ProductCase{"InCopy", vchost::Product::kInCopy, "AICY"}),
                         [](const ::testing::TestParamInfo<ProductCase>& info) { return std::string(info.param.name); });

TEST_F(UIStartupTest, PanelThatIsNotOpenDoesNotStopTheStart) {
  // Has to be set before the start, since the request goes out during it. A failed dispatch logs
  // no event, which is why the list at the end is empty.
  vchost::KorvexPanel::SetDispatchResult(kFailure);
  StartWith(Both());
  EXPECT_TRUE(Inited());
  EXPECT_EQ(PanelKeys(), (Keys{kName, kStatus, kKorvex, kPage}));
  EXPECT_TRUE(vchost::KorvexPanel::Events().empty());
}

}  // namespace
