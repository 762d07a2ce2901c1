// vchost doctor on what it cannot take at face value: the properties file's
// ignored lines and unworkable values, a file it cannot read, a connector it
// cannot reach, and tokens never set.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/NginxServer.h"

namespace {

// Runs vchost as a separate process against a throwaway home and checks what it reports about a
// properties file written there beforehand. Each test writes its file (or puts a folder in its
// place), runs a command on that home and compares the JSON report, in some tests the plain text
// too. The home must be filled before the run, since the process reads it on its own. Two
// parameterized suites cover single properties lines and connector outcomes; the other tests cover
// line numbering, limits and odd files.
constexpr const char* kPropertiesFile = ".local/share/VarnelConnector/VCKorvex.properties";

// Parsing has exceptions turned off, so output that is not JSON comes back as a discarded value
// instead of throwing. Callers assert on is_discarded() before indexing the result. The exit code
// check is not fatal, so a failed run still reaches the parse and `printed` is still filled.
nlohmann::json Doctor(const vctest::SandboxedHome& home, vctest::VchostResult* printed = nullptr) {
  vctest::VchostResult result = vctest::RunVchost({"--json", "doctor"}, home.path().string());
  EXPECT_EQ(result.exitCode, 0) << result.standardError;
  if (printed != nullptr) *printed = result;
  return nlohmann::json::parse(result.standardOutput, nullptr, false);
}

// One properties line and the single note it must produce. `list` also picks the list that has to
// stay empty.
struct LineCase {
  std::string line;
  std::string list;    // "ignored" or "warnings"
  std::string key;
  std::string reason;  // the start of the reason
};

// Every line below sits after the local connector line, as line 2.
class VchostDoctorPropertiesLineTest : public ::testing::TestWithParam<LineCase> {};

// The line must give exactly one note, in the expected list and nowhere else.
TEST_P(VchostDoctorPropertiesLineTest, ListsTheLineWithItsNumberAndWhy) {
  const LineCase& testCase = GetParam();
  vctest::SandboxedHome home;
  home.folder().writeFile(kPropertiesFile, "vc.connector_url=http://127.0.0.1:9/\n" + testCase.line + "\n");
  const nlohmann::json doctor = Doctor(home);
  ASSERT_FALSE(doctor.is_discarded());
  const nlohmann::json& lines = doctor["properties_lines"];
  const std::string other = testCase.list == "ignored" ? "warnings" : "ignored";
  ASSERT_EQ(lines[testCase.list].size(), 1u) << lines.dump();
  EXPECT_TRUE(lines[other].empty()) << lines.dump();
  const nlohmann::json& note = lines[testCase.list][0];
  EXPECT_EQ(note["line"], 2);
  EXPECT_EQ(note["key"], testCase.key);
  // rfind with position 0 matches only at the start, so this is a prefix test: a reason may go on
  // with details after "bad value" or "kept".
  EXPECT_EQ(note["reason"].get<std::string>().rfind(testCase.reason, 0), 0u) << note.dump();
}

// Several cases sit just past a limit: 4294967296 is 2^32, one more than 32 unsigned bits hold,
// 100001 is one above the cache limit accepted in the next test, and 65536 is one above the
// highest port. Keys are compared untrimmed, so "vc.connect_timeout " with its trailing space is
// unknown, and "#" starts no comment but becomes part of the key. Ignored lines and lines whose
// value is kept with a warning go to different lists.
INSTANTIATE_TEST_SUITE_P(
    Lines, VchostDoctorPropertiesLineTest,
    ::testing::Values(LineCase{"vc.conect_timeout=30", "ignored", "vc.conect_timeout", "unknown key"},
                      LineCase{"vc.connect_timeout =30", "ignored", "vc.connect_timeout ", "unknown key"},
                      LineCase{"# vc.uid=me", "ignored", "# vc.uid", "unknown key"},
                      LineCase{"just words", "ignored", "just words", "no \"=\""},
                      LineCase{"=30", "ignored", "", "empty key"},
                      LineCase{"vc.uid=", "ignored", "vc.uid", "empty value"},
                      LineCase{"vc.connect_timeout=soon", "ignored", "vc.connect_timeout", "bad value"},
                      LineCase{"vc.connect_timeout=4294967296", "ignored", "vc.connect_timeout", "bad value"},
                      LineCase{"vc.html_linking=TRUE", "ignored", "vc.html_linking", "bad value"},
                      LineCase{"vc.cache_limit=100001", "ignored", "vc.cache_limit", "out of range"},
                      LineCase{"vc.cache_dir=/no/such/folder", "ignored", "vc.cache_dir", "bad value"},
                      LineCase{"vc.cache_dir=cache", "ignored", "vc.cache_dir", "relative path"},
                      LineCase{"vc.http.proxy_port=99999", "warnings", "vc.http.proxy_port", "kept"},
                      LineCase{"vc.https.proxy_port=65536", "warnings", "vc.https.proxy_port", "kept"},
                      LineCase{"vc.connector_url=ftp://127.0.0.1:9/", "warnings", "vc.connector_url", "kept"}));

TEST(VchostDoctorPropertiesTest, WorkableLinesAreNotListedAndTheTextReportNamesTheOthers) {
  vctest::SandboxedHome home;
  home.folder().writeFile(kPropertiesFile,
                          "vc.connector_url=http://127.0.0.1:9/\r\nvc.https.proxy_port=65535\n\nvc.cache_limit=100000\n"
                          "vc.bogus=1\nvc.http.proxy_port=70000");
  const nlohmann::json doctor = Doctor(home);
  ASSERT_FALSE(doctor.is_discarded());
  EXPECT_EQ(doctor["folders"]["properties_state"], "read");
  EXPECT_EQ(doctor["folders"]["properties_read"], true);
  const nlohmann::json& lines = doctor["properties_lines"];
  ASSERT_EQ(lines["ignored"].size(), 1u) << lines.dump();
  EXPECT_EQ(lines["ignored"][0]["line"], 5);
  ASSERT_EQ(lines["warnings"].size(), 1u) << lines.dump();
  EXPECT_EQ(lines["warnings"][0]["line"], 6) << "the last line needs no line end";

  vctest::VchostResult text = vctest::RunVchost({"doctor"}, home.path().string());
  EXPECT_NE(text.standardOutput.find("properties line 5 ignored: vc.bogus: unknown key"), std::string::npos)
      << text.standardOutput;
  EXPECT_NE(text.standardOutput.find("properties line 6 warning: vc.http.proxy_port: kept"), std::string::npos);
}

TEST(VchostDoctorPropertiesTest, OnlyTheFirstHundredNotesAreListedTheRestCounted) {
  vctest::SandboxedHome home;
  std::string file = "vc.connector_url=http://127.0.0.1:9/\n";
  // 150 lines without "=" give 150 notes: 100 are listed and the other 50 appear only in the
  // count.
  for (int line = 0; line < 150; ++line) file += "nothing\n";
  home.folder().writeFile(kPropertiesFile, file);
  const nlohmann::json doctor = Doctor(home);
  ASSERT_FALSE(doctor.is_discarded());
  EXPECT_EQ(doctor["properties_lines"]["ignored"].size(), 100u);
  EXPECT_EQ(doctor["properties_lines"]["ignored_not_listed"], 50);
}

// A line that cannot be a setting is skipped as it is read, whatever its
// length; its note names only the start of its key.
TEST(VchostDoctorPropertiesTest, LongLinesThatCannotBeSettingsAreListedWithTheirKeyCut) {
  vctest::SandboxedHome home;
  const std::string junk(1024 * 1024, '#');
  home.folder().writeFile(kPropertiesFile, "vc.connector_url=http://127.0.0.1:9/\n" + junk + "\n" + junk +
                                               "=value\nvc.connect_timeout=33\r\n");
  const nlohmann::json doctor = Doctor(home);
  ASSERT_FALSE(doctor.is_discarded());
  const nlohmann::json& ignored = doctor["properties_lines"]["ignored"];
  // On failure only the first 400 characters are printed, as an uncut key would flood the log with
  // a megabyte.
  ASSERT_EQ(ignored.size(), 2u) << ignored.dump().substr(0, 400);
  EXPECT_EQ(ignored[0]["line"], 2);
  EXPECT_EQ(ignored[0]["reason"], "no \"=\"");
  EXPECT_EQ(ignored[1]["line"], 3);
  EXPECT_EQ(ignored[1]["reason"], "unknown key");
  EXPECT_LT(ignored[1]["key"].get<std::string>().size(), 64u);
  EXPECT_EQ(ignored[1]["key"].get<std::string>().substr(0, 8), "########");
  // The setting after both long lines must still take effect, as the number 33 without the CR.
  // This shows that skipping a long line stops at its own line end.
  vctest::VchostResult properties = vctest::RunVchost({"--json", "properties"}, home.path().string());
  EXPECT_EQ(nlohmann::json::parse(properties.standardOutput)["vc.connect_timeout"], 33);
}

// A folder where the file should be cannot be read, even by root.
TEST(VchostDoctorPropertiesTest, UnreadableFileIsReportedWithTheReason) {
  vctest::SandboxedHome home;
  // The folder takes the exact path of the properties file, so the path exists but is no regular
  // file.
  home.folder().makeFolder(kPropertiesFile);
  vctest::VchostResult text;
  const nlohmann::json doctor = Doctor(home, &text);
  ASSERT_FALSE(doctor.is_discarded());
  EXPECT_EQ(doctor["folders"]["properties_read"], false);
  EXPECT_EQ(doctor["folders"]["properties_state"], "unreadable: not a regular file");
  vctest::VchostResult printed = vctest::RunVchost({"doctor"}, home.path().string());
  EXPECT_NE(printed.standardOutput.find("VCKorvex.properties (unreadable: not a regular file)"), std::string::npos)
      << printed.standardOutput;
}

// An empty file counts as no file at all: the command still succeeds, but properties_file is null
// rather than the path.
TEST(VchostDoctorPropertiesTest, EmptyFileIsNotTheFileRead) {
  vctest::SandboxedHome home;
  home.folder().writeFile(kPropertiesFile, "");
  vctest::VchostResult result = vctest::RunVchost({"--json", "properties"}, home.path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  EXPECT_TRUE(nlohmann::json::parse(result.standardOutput)["properties_file"].is_null());
}

// An empty `failure` means the connector must be reachable, so this one field decides both the
// expected flag and whether a reason is looked for.
struct ConnectorCase {
  std::string name;
  std::string path;     // on the local web server; empty: a closed port
  std::string failure;  // part of the reason; empty: reachable
};

class VchostDoctorConnectorTest : public ::testing::TestWithParam<ConnectorCase> {};

TEST_P(VchostDoctorConnectorTest, SaysWhyTheConnectorIsNotReachable) {
  const ConnectorCase& testCase = GetParam();
  vctest::NginxServer server;
  // Gives "/" a page to serve. The temporary stream is closed at the end of the statement, so the
  // page is on disk before vchost asks for it.
  std::ofstream(server.documentRoot() / "index.html") << "home page";
  vctest::SandboxedHome home;
  const std::string url = testCase.path.empty() ? "http://127.0.0.1:9/" : server.url() + testCase.path;
  home.folder().writeFile(kPropertiesFile, "vc.connector_url=" + url + "\n");
  vctest::VchostResult text;
  const nlohmann::json doctor = Doctor(home, &text);
  ASSERT_FALSE(doctor.is_discarded());
  const nlohmann::json& connector = doctor["connector"];
  EXPECT_EQ(connector["reachable"], testCase.failure.empty()) << connector.dump();
  if (testCase.failure.empty()) {
    EXPECT_TRUE(connector["failure"].is_null()) << connector.dump();
  } else {
    // Only part of the reason is compared, so text around it, such as the URL, may vary.
    EXPECT_NE(connector["failure"].get<std::string>().find(testCase.failure), std::string::npos) << connector.dump();
  }
  // Checked for every connector outcome: in a fresh home the age is null, not 0, which would read
  // as a token just set.
  EXPECT_TRUE(doctor["tokens"]["access_token_age_s"].is_null()) << "no token was ever set";
  EXPECT_EQ(doctor["tokens"]["access_token_present"], false);
}

// The last argument names each case after its `name` field instead of an index, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Connectors, VchostDoctorConnectorTest,
    ::testing::Values(ConnectorCase{"Reachable", "/", ""},
                      ConnectorCase{"NotFound", "/missing/page", "HTTP status 404"},
                      ConnectorCase{"ClosedPort", "", "Couldn't connect to server"}),
    [](const ::testing::TestParamInfo<ConnectorCase>& info) { return info.param.name; });

}  // namespace
