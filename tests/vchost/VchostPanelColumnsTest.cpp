// The Links panel's columns from the command line (panel --columns, prefs
// panel-columns and info-columns), the UI plug-in's first start as vchost
// shows it, and the session-wide options --product and --locale.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SandboxedHome.h"
#include "VchostRun.h"

namespace {

using Keys = std::vector<std::string>;

// Checks which columns the Links panel and the link info area show, by setting them with prefs in
// one vchost run and reading them back in another. Runs within a test share home_, so a stored
// choice carries over between them, while each test has its own home and begins with the
// first-start columns. The parameterised suites build on the same fixture and go through tables of
// faulty column lists and session options. The last test gives those options as input lines of the
// run command, where they are refused.
class VchostPanelColumnsTest : public ::testing::Test {
 protected:
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home_.path().string());
  }
  // The keys of the panel's list ("panel_columns") or of the info area's ("info_columns").
  Keys Listed(const char* list) {
    // The list is read by a run of its own, so it shows what was stored and not what an earlier
    // run merely printed.
    const vctest::VchostResult result = Run({"--json", "panel", "--columns"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
    Keys keys;
    for (const nlohmann::json& column : report[list]) keys.push_back(column["key"]);
    return keys;
  }

  vctest::SandboxedHome home_;
};

TEST_F(VchostPanelColumnsTest, FirstStartShowsTheKorvexColumnAndListsWhatIsOnOffer) {
  const vctest::VchostResult text = Run({"panel", "--columns"});
  ASSERT_EQ(text.exitCode, 0) << text.standardError;
  // The line break at the end of the searched text matters: it proves that no column follows Page.
  EXPECT_NE(text.standardOutput.find("Links panel columns: Name, Status, Korvex, Page\n"), std::string::npos)
      << text.standardOutput;
  EXPECT_NE(text.standardOutput.find("Link info columns: Name, Status, Korvex, Page, Size\n"), std::string::npos);
  EXPECT_NE(text.standardOutput.find("  Korvex (kLinkInfoKorvex)\n"), std::string::npos);

  const nlohmann::json json = nlohmann::json::parse(Run({"--json", "panel", "--columns"}).standardOutput);
  Keys available;
  for (const nlohmann::json& column : json["available"]) available.push_back(column["key"]);
  // This is the order on offer, not the order shown: the host's four columns come first and the
  // plug-in's last, although the panel shows Korvex before Page.
  EXPECT_EQ(available,
            (Keys{"#LinkInfoNameStr", "#LinkInfoStatusStr", "#LinkInfoPageStr", "#LinkInfoSizeStr", "kLinkInfoKorvex"}));
  // Index 4 is the Korvex column, the last in the list compared above.
  EXPECT_EQ(json["available"][4]["id"], 2000);
  EXPECT_EQ(json["available"][4]["plugin"], 0x164D00);
}

TEST_F(VchostPanelColumnsTest, HiddenColumnStaysHiddenInLaterRuns) {
  // One prefs run takes several name and value pairs. The order given is kept, so Status stands
  // before Name, and an empty list is accepted and means no columns at all.
  const vctest::VchostResult hide = Run({"prefs", "panel-columns", "Status,Name", "info-columns", ""});
  ASSERT_EQ(hide.exitCode, 0) << hide.standardError;
  EXPECT_NE(hide.standardOutput.find("panel columns: Status, Name\n"), std::string::npos) << hide.standardOutput;
  EXPECT_NE(hide.standardOutput.find("info columns: none\n"), std::string::npos);
  // Reading the list starts the plug-in once more, and this must not put back the Korvex column
  // that the user has hidden.
  EXPECT_EQ(Listed("panel_columns"), (Keys{"#LinkInfoStatusStr", "#LinkInfoNameStr"}));
  EXPECT_TRUE(Listed("info_columns").empty());
  // By key too; default gives the host's list, without the Korvex column.
  ASSERT_EQ(Run({"prefs", "panel-columns", "kLinkInfoKorvex,#LinkInfoPageStr", "info-columns", "default"}).exitCode, 0);
  EXPECT_EQ(Listed("panel_columns"), (Keys{"kLinkInfoKorvex", "#LinkInfoPageStr"}));
  EXPECT_EQ(Listed("info_columns"), (Keys{"#LinkInfoNameStr", "#LinkInfoStatusStr", "#LinkInfoPageStr", "#LinkInfoSizeStr"}));
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct BadColumnsCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;
};

class VchostBadColumnsTest : public VchostPanelColumnsTest, public ::testing::WithParamInterface<BadColumnsCase> {};

TEST_P(VchostBadColumnsTest, IsAUsageErrorThatChangesNothing) {
  const vctest::VchostResult result = Run(GetParam().arguments);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.standardError.find(GetParam().message), std::string::npos) << result.standardError;
  // The first-start list must still stand after each refusal. In LaterPairBad the panel columns
  // are valid and only the second pair is wrong, so every pair has to be checked before the first
  // is stored.
  EXPECT_EQ(Listed("panel_columns"), (Keys{"#LinkInfoNameStr", "#LinkInfoStatusStr", "kLinkInfoKorvex", "#LinkInfoPageStr"}));
}

// NamedTwice gives one column by its name and by its key, which must count as the same. In
// EmptyName the trailing comma makes an empty last entry, hence the two spaces in the expected
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, VchostBadColumnsTest,
    ::testing::Values(
        BadColumnsCase{"UnknownColumn", {"prefs", "panel-columns", "Name,Colour"},
                       "no column Colour (columns: Name, Status, Page, Size, Korvex)"},
        BadColumnsCase{"NamedTwice", {"prefs", "panel-columns", "Name,#LinkInfoNameStr"}, "named twice"},
        BadColumnsCase{"EmptyName", {"prefs", "panel-columns", "Name,"}, "no column  (columns"},
        BadColumnsCase{"LaterPairBad", {"prefs", "panel-columns", "Name", "info-columns", "Nope"}, "no column Nope"},
        BadColumnsCase{"ColumnsWithADocument", {"panel", "--columns", "doc.vcdoc"}, "--columns alone"},
        BadColumnsCase{"ColumnsWithSort", {"panel", "--columns", "--sort", "Name"}, "--columns alone"}),
    [](const ::testing::TestParamInfo<BadColumnsCase>& info) { return std::string(info.param.name); });

TEST_F(VchostPanelColumnsTest, LocaleTranslatesTheColumnNames) {
  // Only Page and Size have other names in German here. The comparison is by bytes, so this source
  // must stay in the encoding vchost prints.
  const vctest::VchostResult german = Run({"--locale", "de_DE", "panel", "--columns"});
  ASSERT_EQ(german.exitCode, 0) << german.standardError;
  EXPECT_NE(german.standardOutput.find("Link info columns: Name, Status, Korvex, Seite, Größe\n"), std::string::npos)
      << german.standardOutput;
  // Names are read in the session's language.
  EXPECT_EQ(Run({"--locale", "de_DE", "prefs", "panel-columns", "Seite"}).exitCode, 0);
  // This run has no --locale and still finds the column chosen as Seite, because the stored value
  // is the key and not the translated name.
  EXPECT_EQ(Listed("panel_columns"), (Keys{"#LinkInfoPageStr"}));
}

struct SessionOptionCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  const char* message;
};

class VchostSessionOptionTest : public VchostPanelColumnsTest, public ::testing::WithParamInterface<SessionOptionCase> {};

TEST_P(VchostSessionOptionTest, IsCheckedBeforeTheSessionStarts) {
  const vctest::VchostResult result = Run(GetParam().arguments);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.standardError;
  // An empty message is found at position 0 of any text, so a case without one is judged by its
  // exit code alone.
  EXPECT_NE(result.standardError.find(GetParam().message), std::string::npos) << result.standardError;
}

// The locale must have the form of de_DE, letter case included: DE_de is refused just like a plain
// word.
INSTANTIATE_TEST_SUITE_P(
    Cases, VchostSessionOptionTest,
    ::testing::Values(
        SessionOptionCase{"InCopy", {"--product", "incopy", "panel", "--columns"}, 0, ""},
        SessionOptionCase{"InDesign", {"--product", "indesign", "panel", "--columns"}, 0, ""},
        SessionOptionCase{"UnknownProduct", {"--product", "illustrator", "panel", "--columns"}, 2,
                          "--product takes indesign or incopy, not illustrator"},
        SessionOptionCase{"MissingProduct", {"--product"}, 2, "--product needs a value"},
        SessionOptionCase{"BadLocale", {"--locale", "german", "panel", "--columns"}, 2, "--locale takes a language"},
        SessionOptionCase{"LocaleCase", {"--locale", "DE_de", "panel", "--columns"}, 2, "--locale takes a language"}),
    [](const ::testing::TestParamInfo<SessionOptionCase>& info) { return std::string(info.param.name); });

TEST_F(VchostPanelColumnsTest, LinesOfARunCannotChangeTheSession) {
  // Each line gets a vchost run of its own, so one refusal cannot hide the other. The same options
  // are accepted ahead of the command on vchost's own command line.
  for (const char* line : {"--product incopy panel --columns\n", "--locale de_DE panel --columns\n"}) {
    const vctest::VchostResult result = vctest::RunVchostWithInput({"run", "-"}, home_.path().string(), line);
    EXPECT_EQ(result.exitCode, 2) << line;
    EXPECT_NE(result.standardError.find("belong to vchost's own command line"), std::string::npos) << result.standardError;
  }
}

}  // namespace
