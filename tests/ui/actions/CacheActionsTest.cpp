// Clearing and trimming the asset cache through the menu: the state rules,
// the size texts in the confirmations, and what each answer does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "IActionStateList.h"
#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "MenuActionsTest.h"
#include "VarnelConnectorUIID.h"

namespace {

namespace fs = std::filesystem;

// Answers are button numbers counted from 1, in the order the alert lists them: Yes, then No.
constexpr int16 kYes = 1;
constexpr int16 kNo = 2;

class CacheActionsTest : public MenuActionsTest {};

// Values just below a boundary keep the smaller unit even when rounding makes them look like the
// next one: 1048575 / 1024 is 1023.999, shown as "1024.0 KB", while one byte more gives "1.0 MB".
// Bytes last until 10 * 1024, not 1024.
TEST_F(CacheActionsTest, SizeTextsChangeUnitAtTheirBoundaries) {
  struct Case {
    uint64 bytes;
    const char* text;
  };
  // Bytes up to ten kilobytes less one; the numbers keep one decimal.
  for (const Case& testCase : {Case{10239, "10239.0 bytes"}, Case{10240, "10.0 KB"}, Case{1048575, "1024.0 KB"},
                               Case{1048576, "1.0 MB"}, Case{1073741823, "1024.0 MB"}, Case{1073741824, "1.0 GB"}}) {
    // The same name is used in each round, so the expected total is that of this case alone and
    // not a running sum.
    PutInCache("asset.jpg", testCase.bytes);
    Choose(kClearCacheActionID, kNo);
    const std::vector<vchost::Alerts::Record> alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u) << testCase.bytes;
    EXPECT_EQ(alerts[0].message, std::string("Delete every file of the asset cache? It holds ") + testCase.text +
                                     " (folder entry: 0 bytes). [Yes | No]")
        << testCase.bytes;
    EXPECT_EQ(alerts[0].answer, kNo);
  }
}

// No is answered before Yes, because the files must still be there for the second half.
TEST_F(CacheActionsTest, ClearAsksAndOnlyYesEmptiesTheCache) {
  EXPECT_EQ(State(kClearCacheActionID), kDisabled_Unselected) << "an empty cache has nothing to clear";
  PutInCache("one.jpg", 300);
  // A file in a subfolder has to count towards the size and be removed with the rest.
  PutInCache("sub/two.jpg", 200);
  EXPECT_EQ(State(kClearCacheActionID), kEnabledAction);

  Choose(kClearCacheActionID, kNo);
  EXPECT_TRUE(fs::exists(CacheFolder() / "one.jpg"));
  EXPECT_TRUE(fs::exists(CacheFolder() / "sub" / "two.jpg"));
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(Alerts()[0].icon, 4);
  // 300 + 200 bytes, still below the 10240 at which the text changes to KB.
  EXPECT_NE(Alerts()[0].message.find("It holds 500.0 bytes"), std::string::npos) << Alerts()[0].message;

  Choose(kClearCacheActionID, kYes);
  EXPECT_TRUE(fs::is_directory(CacheFolder())) << "the folder itself stays";
  EXPECT_TRUE(fs::is_empty(CacheFolder()));
  EXPECT_EQ(State(kClearCacheActionID), kDisabled_Unselected);
}

TEST_F(CacheActionsTest, TrimIsDisabledWithoutALimitWhateverTheCacheHolds) {
  PutInCache("big.tif", 5 * 1048576);
  EXPECT_EQ(State(kTrimCacheActionID), kDisabled_Unselected);
  EXPECT_EQ(State(kClearCacheActionID), kEnabledAction);
}

// A limit of 1 means 1048576 bytes, and three quarters of that are the 786432 checked at the end.
TEST_F(CacheActionsTest, TrimAsksAndOnlyYesTrimsToBelowThreeQuartersOfTheLimit) {
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  ASSERT_TRUE(properties && cache);
  properties->SetCacheLimit(1);
  // The limit is applied while the cache is still empty, so nothing can be trimmed before the menu
  // action is chosen.
  ASSERT_TRUE(cache->ApplySizeLimit());
  PutInCache("a.jpg", 1048576);
  EXPECT_EQ(State(kTrimCacheActionID), kDisabled_Unselected) << "exactly at the limit is not over it";
  // One byte is enough to go over the limit: 1048577 against 1048576.
  PutInCache("b.jpg", 1);
  EXPECT_EQ(State(kTrimCacheActionID), kEnabledAction);

  Choose(kTrimCacheActionID, kNo);
  ASSERT_EQ(Alerts().size(), 1u);
  // The 1048577 bytes round to "1.0 MB", so the text looks the same as at the limit although the
  // action is enabled.
  EXPECT_EQ(Alerts()[0].message,
            "Trim the asset cache to its size limit? It holds 1.0 MB (folder entry: 0 bytes). [Yes | No]");
  EXPECT_EQ(Alerts()[0].icon, 1);
  EXPECT_TRUE(fs::exists(CacheFolder() / "a.jpg"));
  EXPECT_TRUE(fs::exists(CacheFolder() / "b.jpg"));

  Choose(kTrimCacheActionID, kYes);
  uint64 folderSize = 0;
  // Removing b.jpg alone would leave 1048576 bytes, still above 786432, so a.jpg has to go
  // whichever file is taken first.
  EXPECT_LT(cache->GetSize(folderSize), 786432u);
  EXPECT_EQ(State(kTrimCacheActionID), kDisabled_Unselected);
}

}  // namespace

namespace {

// The size text in a host whose user interface is German: the number takes
// the locale's decimal comma (the unit texts fall back to English).
TEST(CacheSizeTextLocaleTest, NumberTakesTheDecimalSeparatorOfTheLocale) {
  // This test starts its own session instead of using the fixture, because the locale is set in
  // the options at start. The home is declared before the session and therefore outlives it.
  vctest::SandboxedHome home;
  const fs::path cache = home.LocalAppDataFolder() / "VarnelConnector" / "Cache";
  fs::create_directories(cache);
  std::ofstream(cache / "asset.jpg").close();
  // Growing an empty file gives it the wanted size without writing a megabyte of content.
  fs::resize_file(cache / "asset.jpg", 1048575);
  vchost::SessionOptions options;
  options.pluginsFolder = vctest::ProductPlugInsFolder();
  options.locale = "de_DE";
  options.diagnostics = [](const std::string&) {};
  std::string error;
  std::unique_ptr<vchost::HostSession> session = vchost::HostSession::Start(options, error);
  ASSERT_TRUE(session) << error;
  vchost::Alerts::SetPrinter(nullptr);
  // Alerts are recorded in static state, so records left by an earlier test would spoil the count
  // below.
  vchost::Alerts::ClearRecorded();
  vchost::Alerts::SetAnswer(kNo);
  EXPECT_EQ(vchost::Actions::Perform(kClearCacheActionID), kSuccess);
  const std::vector<vchost::Alerts::Record> alerts = vchost::Alerts::Recorded();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].message.find("It holds 1024,0 KB"), std::string::npos) << alerts[0].message;
  // The answer is static as well; resetting it keeps this No from reaching later tests.
  vchost::Alerts::SetAnswer(0);
  EXPECT_TRUE(session->Quit().empty());
}

}  // namespace
