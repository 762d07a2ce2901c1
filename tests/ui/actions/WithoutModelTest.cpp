// The UI plug-in in a host without the model plug-in: it loads, and the
// actions that need the model are disabled and do nothing, while the others
// keep their own rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "IActionStateList.h"
#include "MenuActionsTest.h"
#include "VarnelConnectorUIID.h"

namespace {

namespace fs = std::filesystem;

class WithoutModelTest : public MenuActionsTest {
 protected:
  // Replaces the fixture's choice of plug-ins with the UI one alone. The rest of the fixture still
  // works, since the tests below add links and point at them.
  std::string PlugInsFolder() const override { return MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnectorUI.so")}); }
};

TEST_F(WithoutModelTest, TheUIPlugInLoadsAlone) {
  // The exact count shows that the model plug-in is really absent, which the other tests of this
  // class take for granted.
  ASSERT_EQ(session().PlugIns().size(), 1u);
  EXPECT_EQ(session().PlugIns()[0].name, "VarnelConnectorUI");
  EXPECT_TRUE(session().PlugIns()[0].loaded) << session().PlugIns()[0].refusal;
}

TEST_F(WithoutModelTest, ActionsThatNeedTheModelAreDisabledAndDoNothing) {
  // A cached file and a selected asset link give the cache and page actions something to work on,
  // so an empty cache or selection cannot be why they are disabled.
  PutInCache("asset.jpg", 20000);
  const UID asset = AddLink("https://dam.example.test/v4/media/A1B2/photo.tif");
  Point({asset});
  for (ActionID action : {kClearCacheActionID, kTrimCacheActionID, kOpenAssetPageActionID, kHTTPLoggingActionID,
                          kAuthRefreshLoggingActionID}) {
    EXPECT_EQ(State(action), kDisabled_Unselected) << action.Get();
    // Performed although disabled, with 1 as the answer instead of the default. An action that ran
    // anyway would show up as an alert, a missing cache file or a browser start.
    Choose(action, 1);
    EXPECT_TRUE(Alerts().empty()) << action.Get();
  }
  EXPECT_TRUE(fs::exists(CacheFolder() / "asset.jpg"));
  EXPECT_TRUE(BrowserStarts(0).empty());
}

TEST_F(WithoutModelTest, TheOtherActionsFollowTheirOwnRules) {
  const UID web = AddLink("https://www.example.test/cat.png");
  Point({web});
  EXPECT_EQ(State(kAboutActionID), kEnabledAction);
  EXPECT_EQ(State(kOpenConnectorAddressActionID), kEnabledAction);
  EXPECT_EQ(State(kUpdateTargetedLinksActionID), kEnabledAction);
  EXPECT_EQ(State(kUpdateAllLinksActionID), kEnabledAction);
  // The state follows the log files alone: it is disabled while there are none and enabled once
  // one exists, even though both logging switches are unavailable here.
  EXPECT_EQ(State(kDeleteLogFilesActionID), kDisabled_Unselected);
  fs::create_directories(home().DocumentsFolder());
  std::ofstream(home().DocumentsFolder() / "VCHTTPState.log") << "left from an earlier run\n";
  EXPECT_EQ(State(kDeleteLogFilesActionID), kEnabledAction);
  Choose(kDeleteLogFilesActionID);
  EXPECT_FALSE(fs::exists(home().DocumentsFolder() / "VCHTTPState.log"));
  Choose(kAboutActionID);
  // Choose clears the records first, so this one alert comes from the About action and not from
  // the deletion before it.
  EXPECT_EQ(Alerts().size(), 1u);
}

}  // namespace
