// The headless host as a person or a script runs it: exit status, output and
// the one-line error format.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SandboxedHome.h"
#include "VchostRun.h"

namespace {

// An empty `outputContains` or `errorContains` is found in any text, so it means that the stream
// is not checked, not that it must be silent.
struct UsageCase {
  std::string name;
  std::vector<std::string> arguments;
  int exitCode;
  std::string outputContains;
  std::string errorContains;
};

class VchostUsageTest : public ::testing::TestWithParam<UsageCase> {
 protected:
  // A new home for each case, so nothing one run leaves there can reach the next.
  vctest::SandboxedHome home_;
};

TEST_P(VchostUsageTest, ExitStatusAndMessages) {
  const UsageCase& testCase = GetParam();
  vctest::VchostResult result = vctest::RunVchost(testCase.arguments, home_.path().string());
  EXPECT_EQ(result.exitCode, testCase.exitCode) << result.standardError;
  EXPECT_NE(result.standardOutput.find(testCase.outputContains), std::string::npos) << result.standardOutput;
  EXPECT_NE(result.standardError.find(testCase.errorContains), std::string::npos) << result.standardError;
}

// Three exit codes are told apart: 0 for success, 2 for a command line that is wrong in itself,
// and 1 for a well-formed command that could not be carried out, such as `info` on a missing file.
// The names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, VchostUsageTest,
    ::testing::Values(UsageCase{"Help", {"--help"}, 0, "usage: vchost", ""},
                      UsageCase{"NoCommand", {}, 2, "", "vchost: usage: no command given"},
                      UsageCase{"UnknownCommand", {"frobnicate"}, 2, "", "vchost: usage: unknown command frobnicate"},
                      UsageCase{"UnknownOption", {"--bogus", "plugins"}, 2, "", "vchost: usage: unknown option --bogus"},
                      UsageCase{"MissingOptionValue", {"plugins", "--plugins"}, 2, "", "--plugins needs a value"},
                      UsageCase{"NewWithoutFile", {"new"}, 2, "", "vchost: usage: new takes one argument"},
                      UsageCase{"InfoOfMissingFile", {"info", "/nonexistent/doc.vcdoc"}, 1, "",
                                "vchost: info: cannot read /nonexistent/doc.vcdoc"},
                      UsageCase{"PlugInsText", {"plugins"}, 0, "VarnelConnector: loaded, ID prefix 0x164D00", ""}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// Three runs that share one home and one file: the first makes the document, and the other two
// depend on its being there.
TEST(VchostDocumentTest, NewSavesADocumentThatInfoDescribesAndNewWillNotOverwrite) {
  vctest::SandboxedHome home;
  const std::string document = (home.path() / "layout.vcdoc").string();
  vctest::VchostResult created = vctest::RunVchost({"new", document}, home.path().string());
  ASSERT_EQ(created.exitCode, 0) << created.standardError;
  EXPECT_NE(created.standardOutput.find("Created the document"), std::string::npos);

  // The very same arguments again. They are well formed, so the exit code is 1 and not the 2 of a
  // usage error.
  vctest::VchostResult again = vctest::RunVchost({"new", document}, home.path().string());
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.standardError.find("already exists"), std::string::npos) << again.standardError;

  vctest::VchostResult info = vctest::RunVchost({"info", document, "--json"}, home.path().string());
  ASSERT_EQ(info.exitCode, 0) << info.standardError;
  // `parse` throws on text before or after the JSON, so this also requires that the standard
  // output holds the report alone.
  nlohmann::json report = nlohmann::json::parse(info.standardOutput);
  EXPECT_EQ(report["format_version"], 2);
  std::vector<std::string> classes;
  // Collects the class names first, so that the checks do not depend on the order of the objects
  // or on what else the document holds.
  for (const auto& object : report["objects"]) classes.push_back(object["class_name"]);
  EXPECT_NE(std::find(classes.begin(), classes.end(), "kDocBoss"), classes.end());
  EXPECT_NE(std::find(classes.begin(), classes.end(), "kDocWorkspaceBoss"), classes.end());
}

// Here the option stands before the command, while the `info` run above puts it last; both places
// must work.
TEST(VchostPlugInsTest, JsonListsBothProductPlugIns) {
  vctest::SandboxedHome home;
  vctest::VchostResult result = vctest::RunVchost({"--json", "plugins"}, home.path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  // Keyed by name, so the order of the list does not matter.
  std::map<std::string, nlohmann::json> byName;
  for (const auto& plugIn : report["plugins"]) byName[plugIn["name"]] = plugIn;
  // The counts come first because `operator[]` on the map would add an empty entry for a plug-in
  // that is not listed.
  ASSERT_EQ(byName.count("VarnelConnector"), 1u);
  ASSERT_EQ(byName.count("VarnelConnectorUI"), 1u);
  EXPECT_EQ(byName["VarnelConnector"]["loaded"], true);
  EXPECT_EQ(byName["VarnelConnector"]["id_prefix"], "0x164D00");
  EXPECT_EQ(byName["VarnelConnectorUI"]["id_prefix"], "0x1A3200");
  EXPECT_TRUE(byName["VarnelConnector"]["refusal"].is_null());
}

}  // namespace
