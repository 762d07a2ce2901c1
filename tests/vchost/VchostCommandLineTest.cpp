// The headless host as a person or a script runs it: exit status, output and
// the one-line error format.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/ScopedEnvironment.h"

namespace {

// Starts vchost in a sandboxed home and checks what comes back: 0 for success, 1 for work that
// failed, 2 for bad usage. The suites with parameters send rows of arguments or environment
// through one test body. The tests that run the program more than once keep the same home between
// runs, because what an earlier run stored, or was supposed not to store, is what the later run
// reports.
struct UsageCase {
  std::string name;
  std::vector<std::string> arguments;
  int exitCode;
  std::string outputContains;
  std::string errorContains;
};

// googletest builds a new fixture for each row, so every row has its own home and no row sees what
// another left behind.
class VchostUsageTest : public ::testing::TestWithParam<UsageCase> {
 protected:
  vctest::SandboxedHome home_;
};

TEST_P(VchostUsageTest, ExitStatusAndMessages) {
  const UsageCase& testCase = GetParam();
  vctest::VchostResult result = vctest::RunVchost(testCase.arguments, home_.path().string());
  EXPECT_EQ(result.exitCode, testCase.exitCode) << result.standardError;
  // Searching for an empty string succeeds at position 0, so a column left empty in the table
  // checks nothing. The Help row, for example, passes whatever stands on standard error.
  EXPECT_NE(result.standardOutput.find(testCase.outputContains), std::string::npos) << result.standardOutput;
  EXPECT_NE(result.standardError.find(testCase.errorContains), std::string::npos) << result.standardError;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. In the control character row the argument holds the raw byte 0x1b, while the
// expected text holds the four characters \x1b. The plug-ins folder is tried with prefs as well as
// plugins, since a missing folder must stop both.
INSTANTIATE_TEST_SUITE_P(
    Cases, VchostUsageTest,
    ::testing::Values(UsageCase{"Help", {"--help"}, 0, "usage: vchost", ""},
                      UsageCase{"NoCommand", {}, 2, "", "vchost: usage: no command given"},
                      UsageCase{"UnknownCommand", {"frobnicate"}, 2, "", "vchost: usage: unknown command frobnicate"},
                      UsageCase{"UnknownOption", {"--bogus", "plugins"}, 2, "", "vchost: usage: unknown option --bogus"},
                      UsageCase{"MissingOptionValue", {"plugins", "--plugins"}, 2, "", "--plugins needs a value"},
                      UsageCase{"NewWithoutFile", {"new"}, 2, "", "vchost: usage: new takes one argument"},
                      UsageCase{"HelpListsThePrefsPairs", {"--help"}, 0, "  http-logging on|off", ""},
                      UsageCase{"InfoOfMissingFile", {"info", "/nonexistent/doc.vcdoc"}, 1, "",
                                "vchost: info: cannot read /nonexistent/doc.vcdoc: No such file or directory"},
                      UsageCase{"NewInMissingFolder", {"new", "/nonexistent/doc.vcdoc"}, 1, "",
                                "vchost: new: cannot write /nonexistent/doc.vcdoc: No such file or directory"},
                      UsageCase{"PrefsUnknownName", {"prefs", "colour", "blue"}, 2, "", "unknown preference colour"},
                      UsageCase{"PrefsBadValue", {"prefs", "http-logging", "yes"}, 2, "",
                                "vchost: usage: http-logging takes on or off, not yes"},
                      UsageCase{"MissingPlugInsFolder", {"--plugins", "/nonexistent/plugins", "plugins"}, 1, "",
                                "vchost: session: cannot read the plug-ins folder /nonexistent/plugins: No such file"},
                      UsageCase{"MissingPlugInsFolderForPrefs", {"--plugins", "/nonexistent/plugins", "prefs"}, 1, "",
                                "cannot read the plug-ins folder"},
                      UsageCase{"URLWithBlank", {"link-info", "http://www.test/a b.png"}, 2, "",
                                "vchost: usage: link-info http://www.test/a b.png: the URL holds a blank"},
                      UsageCase{"URLWithControlCharacter", {"link-info", "http://www.test/a\x1b[31m.png"}, 2, "",
                                "link-info http://www.test/a\\x1b[31m.png: the URL holds a control character"},
                      UsageCase{"URLNotUTF8", {"link-info", "http://www.test/\xff.png"}, 2, "",
                                "the URL is not UTF-8 text"},
                      UsageCase{"PlugInsText", {"plugins"}, 0, "VarnelConnector: loaded, ID prefix 0x164D00", ""}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// Echoed input never breaks the one-line error format.
TEST(VchostMessagesTest, ControlCharactersOfEchoedInputAreShownEscaped) {
  vctest::SandboxedHome home;
  // A raw line end in the echoed command would split the message in two, and a raw escape byte
  // would reach the terminal.
  vctest::VchostResult result = vctest::RunVchost({"frob\nnicate\x1b"}, home.path().string());
  EXPECT_EQ(result.exitCode, 2);
  // Compared in full, so the only real line end is the last one. No command was recognised, so the
  // pointer is to the general help.
  EXPECT_EQ(result.standardError, "vchost: usage: unknown command frob\\nnicate\\x1b (see vchost --help)\n");
}

TEST(VchostPlugInsFolderTest, AFileInPlaceOfThePlugInsFolderIsAFailure) {
  vctest::SandboxedHome home;
  // The path exists but is a plain file, which must be told apart from a missing folder: the
  // reason expected is "Not a directory", not "No such file".
  const std::string file = home.folder().writeFile("plugins", "not a folder").string();
  vctest::VchostResult result = vctest::RunVchost({"--plugins", file, "plugins"}, home.path().string());
  // The arguments are well formed and only the folder is unusable, so this is a failure with
  // status 1 and not bad usage with status 2.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.standardError.find("cannot read the plug-ins folder " + file + ": Not a directory"),
            std::string::npos)
      << result.standardError;
}

struct HomeCase {
  std::string name;
  std::optional<std::string> home;  // nullopt: unset
  std::string error;
};

class VchostHomeTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(VchostHomeTest, NamesWhatIsWrongWithHome) {
  vctest::SandboxedHome sandbox;
  // HOME is changed after the sandbox is made and before the program starts, because the expected
  // error is about the value set here.
  vctest::ScopedEnvironment environment;
  if (GetParam().home) {
    environment.Set("HOME", *GetParam().home);
  } else {
    environment.Unset("HOME");
  }
  vctest::VchostResult result = vctest::RunVchost({"plugins"}, sandbox.path().string());
  // A bad HOME is a fault of the surroundings, not of the arguments, so the status is 1 even
  // though the command itself is good.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.standardError.find(GetParam().error), std::string::npos) << result.standardError;
}

INSTANTIATE_TEST_SUITE_P(
    Homes, VchostHomeTest,
    ::testing::Values(HomeCase{"Unset", std::nullopt, "HOME is not set"},
                      HomeCase{"Relative", "relative/home", "HOME is not an absolute path: relative/home"}),
    [](const ::testing::TestParamInfo<HomeCase>& info) { return info.param.name; });

// A run that ends in a usage error has changed nothing, even where the
// arguments before the bad one were good.
class VchostUsageChangesNothingTest : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  vctest::SandboxedHome home_;
};

// Two runs share one home: the first must be refused, and the second reads back the preferences
// the first could have written. Without the second run, a change made before the refusal would go
// unnoticed.
TEST_P(VchostUsageChangesNothingTest, PreferencesStayAsTheyWere) {
  vctest::VchostResult bad = vctest::RunVchost(GetParam(), home_.path().string());
  EXPECT_EQ(bad.exitCode, 2) << bad.standardError;
  vctest::VchostResult shown = vctest::RunVchost({"--json", "prefs"}, home_.path().string());
  ASSERT_EQ(shown.exitCode, 0) << shown.standardError;
  const nlohmann::json prefs = nlohmann::json::parse(shown.standardOutput);
  // These are the values a home shows when no preference was ever changed, so each row starts from
  // them and must end with them.
  EXPECT_EQ(prefs["link_resolution"], 0);
  EXPECT_EQ(prefs["logging"]["http"], false);
  EXPECT_EQ(prefs["logging"]["auth_refresh"], false);
}

// Each row puts a good pair before the bad part: a bad value, an unknown name, a name with no
// value, and "ON" in capitals, which is not "on". If pairs were applied as they were read, the
// second row would have turned http logging on before it reached "colour".
INSTANTIATE_TEST_SUITE_P(
    Arguments, VchostUsageChangesNothingTest,
    ::testing::Values(std::vector<std::string>{"prefs", "link-resolution", "high", "link-resolution", "bogus"},
                      std::vector<std::string>{"prefs", "http-logging", "on", "colour", "blue"},
                      std::vector<std::string>{"prefs", "auth-refresh-logging", "on", "http-logging"},
                      std::vector<std::string>{"prefs", "http-logging", "on", "auth-refresh-logging", "ON"}));

TEST(VchostDocumentTest, NewSavesADocumentThatInfoDescribesAndNewWillNotOverwrite) {
  vctest::SandboxedHome home;
  const std::string document = (home.path() / "layout.vcdoc").string();
  vctest::VchostResult created = vctest::RunVchost({"new", document}, home.path().string());
  ASSERT_EQ(created.exitCode, 0) << created.standardError;
  EXPECT_NE(created.standardOutput.find("Created the document"), std::string::npos);

  // Same path and home as the first run, so the file is already there. This is status 1, since the
  // arguments are good and only the existing file stands in the way.
  vctest::VchostResult again = vctest::RunVchost({"new", document}, home.path().string());
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.standardError.find("already exists"), std::string::npos) << again.standardError;

  // The document is read after the refused second run, which also shows that the refusal left it
  // readable. --json stands after the command here and before it in other tests; both places must
  // work.
  vctest::VchostResult info = vctest::RunVchost({"info", document, "--json"}, home.path().string());
  ASSERT_EQ(info.exitCode, 0) << info.standardError;
  nlohmann::json report = nlohmann::json::parse(info.standardOutput);
  EXPECT_EQ(report["format_version"], 3);
  std::vector<std::string> classes;
  // Only the class names are gathered, and two are looked for. Other objects and their order may
  // change without failing the test.
  for (const auto& object : report["objects"]) classes.push_back(object["class_name"]);
  EXPECT_NE(std::find(classes.begin(), classes.end(), "kDocBoss"), classes.end());
  EXPECT_NE(std::find(classes.begin(), classes.end(), "kDocWorkspaceBoss"), classes.end());
}

TEST(VchostPlugInsTest, JsonListsBothProductPlugIns) {
  vctest::SandboxedHome home;
  vctest::VchostResult result = vctest::RunVchost({"--json", "plugins"}, home.path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  // Keyed by name so that the checks do not depend on the order in which plug-ins are listed.
  std::map<std::string, nlohmann::json> byName;
  for (const auto& plugIn : report["plugins"]) byName[plugIn["name"]] = plugIn;
  // Must come before the lookups below: operator[] on a map adds an empty entry for a missing
  // name, which would hide that the plug-in was not listed.
  ASSERT_EQ(byName.count("VarnelConnector"), 1u);
  ASSERT_EQ(byName.count("VarnelConnectorUI"), 1u);
  EXPECT_EQ(byName["VarnelConnector"]["loaded"], true);
  EXPECT_EQ(byName["VarnelConnector"]["id_prefix"], "0x164D00");
  EXPECT_EQ(byName["VarnelConnectorUI"]["id_prefix"], "0x1A3200");
  EXPECT_TRUE(byName["VarnelConnector"]["refusal"].is_null());
}

}  // namespace
