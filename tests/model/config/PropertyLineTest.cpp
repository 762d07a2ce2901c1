// ParsePropertyLine over every key, value kind and rule, and the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PropertiesTestSupport.h"
#include "config/PropertiesFile.h"

namespace {

using vctest::Describe;
using vctest::StandaloneProperties;

TEST(VCPropertiesTest, Defaults) {
  StandaloneProperties object;
  const IVCProperties& p = object.properties;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"vc.connector_url", "https://www.korvex.com/"},
      {"vc.connector_menu", "Connector"},
      {"vc.html_linking", "true"},
      {"vc.connect_timeout", "120"},
      {"vc.transfer_timeout", "0"},
      {"vc.link_status_interval", "60"},
      {"vc.uid", "user"},
      {"vc.pw", ""},
      {"vc.cache_dir", ""},
      {"vc.cache_limit", "0"},
      {"vc.http.proxy_auto_detect", "true"},
      {"vc.http.proxy_server", ""},
      {"vc.http.proxy_port", "0"},
      {"vc.http.proxy_id", ""},
      {"vc.http.proxy_pw", ""},
      {"vc.https.proxy_auto_detect", "true"},
      {"vc.https.verify_ssl_certificate", "true"},
      {"vc.https.proxy_server", ""},
      {"vc.https.proxy_port", "0"},
      {"vc.https.proxy_id", ""},
      {"vc.https.proxy_pw", ""},
      {"vc.stall_timeout", "60"},
      {"vc.state_timeout", "120"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(Describe(p, key), value) << key;
  EXPECT_TRUE(p.HasCredentials()) << "through the default user id";
  EXPECT_EQ(p.GetCredentials(), "user:");
  EXPECT_FALSE(p.HasHTTPProxyServer());
  EXPECT_FALSE(p.HasHTTPSProxyServer());
  EXPECT_FALSE(p.GetConnectorURL().GetTranslatable());
}

TEST(VCPropertiesTest, CredentialsAndClamping) {
  StandaloneProperties object;
  IVCProperties& p = object.properties;
  p.SetCredentials("", "");
  EXPECT_FALSE(p.HasCredentials());
  EXPECT_EQ(p.GetCredentials(), ":");
  p.SetPW("s:e");
  EXPECT_TRUE(p.HasCredentials());
  EXPECT_EQ(p.GetCredentials(), ":s:e");
  const std::vector<std::pair<uint32, uint32>> intervals = {{0, 3},     {2, 3},     {3, 3},
                                                            {300, 300}, {301, 300}, {4294967295u, 300}};
  for (const auto& [given, stored] : intervals) {
    p.SetLinkStatusInterval(given);
    EXPECT_EQ(p.GetLinkStatusInterval(), stored) << given;
  }
  p.SetCacheLimit(200000);
  EXPECT_EQ(p.GetCacheLimit(), 200000u) << "the setter stores without checks";
}

struct LineCase {
  const char* name;
  std::vector<std::string> lines;
  std::string key;       // the value to look at afterwards
  std::string expected;  // its text
  bool lastAccepted;     // what ParsePropertyLine said about the last line
};

class PropertyLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PropertyLineTest, AppliesLinesInOrder) {
  const LineCase& testCase = GetParam();
  StandaloneProperties object;
  bool accepted = false;
  for (const std::string& line : testCase.lines) accepted = ParsePropertyLine(object.properties, line);
  EXPECT_EQ(accepted, testCase.lastAccepted);
  EXPECT_EQ(Describe(object.properties, testCase.key), testCase.expected);
}

const std::string kExistingFolder = std::filesystem::temp_directory_path().string();

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyLineTest,
    ::testing::Values(
        LineCase{"LaterLineWins", {"vc.connect_timeout=30", "vc.connect_timeout=45"}, "vc.connect_timeout", "45", true},
        LineCase{"BlanksAroundEqualsNotRecognised", {"vc.connect_timeout = 30"}, "vc.connect_timeout", "120", false},
        LineCase{"TrailingBlankInValueRejectsNumber", {"vc.connect_timeout=30 "}, "vc.connect_timeout", "120", false},
        LineCase{"LeadingBlankInKey", {" vc.uid=x"}, "vc.uid", "user", false},
        LineCase{"KeysAreCaseSensitive", {"VC.UID=x"}, "vc.uid", "user", false},
        LineCase{"IntervalBelowRange", {"vc.link_status_interval=1"}, "vc.link_status_interval", "3", true},
        LineCase{"IntervalAboveRange", {"vc.link_status_interval=1000"}, "vc.link_status_interval", "300", true},
        LineCase{"IntervalLetters", {"vc.link_status_interval=abc"}, "vc.link_status_interval", "60", false},
        LineCase{"CacheLimitAtMaximum", {"vc.cache_limit=100000"}, "vc.cache_limit", "100000", true},
        LineCase{"CacheLimitAboveMaximum", {"vc.cache_limit=100001"}, "vc.cache_limit", "0", false},
        LineCase{"NumberTooLargeFor32Bits", {"vc.transfer_timeout=4294967296"}, "vc.transfer_timeout", "0", false},
        LineCase{"LargestNumber", {"vc.transfer_timeout=4294967295"}, "vc.transfer_timeout", "4294967295", true},
        LineCase{"NegativeNumber", {"vc.transfer_timeout=-1"}, "vc.transfer_timeout", "0", false},
        LineCase{"PlusSignNumber", {"vc.transfer_timeout=+5"}, "vc.transfer_timeout", "0", false},
        LineCase{"FlagZero", {"vc.html_linking=0"}, "vc.html_linking", "false", true},
        LineCase{"FlagFalseWord",
                 {"vc.https.verify_ssl_certificate=false"},
                 "vc.https.verify_ssl_certificate",
                 "false",
                 true},
        LineCase{"FlagTrueAfterFalse", {"vc.html_linking=false", "vc.html_linking=1"}, "vc.html_linking", "true", true},
        LineCase{"FlagUpperCase", {"vc.html_linking=FALSE"}, "vc.html_linking", "true", false},
        LineCase{"FlagOff", {"vc.html_linking=off"}, "vc.html_linking", "true", false},
        LineCase{"FlagWithBlank", {"vc.http.proxy_auto_detect=false "}, "vc.http.proxy_auto_detect", "true", false},
        LineCase{"PasswordWithEquals", {"vc.pw=a=b="}, "vc.pw", "a=b=", true},
        LineCase{"EmptyValueKeepsEarlier",
                 {"vc.http.proxy_server=proxy", "vc.http.proxy_server="},
                 "vc.http.proxy_server",
                 "proxy",
                 false},
        LineCase{"EmptyKey", {"=value"}, "vc.uid", "user", false},
        LineCase{"NoEquals", {"vc.uid"}, "vc.uid", "user", false},
        LineCase{"CommentLine", {"#vc.uid=x"}, "vc.uid", "user", false},
        LineCase{"EmptyLineAccepted", {""}, "vc.uid", "user", true},
        LineCase{"TextKeptWithBlanks", {"vc.http.proxy_id= me "}, "vc.http.proxy_id", " me ", true},
        LineCase{"ProxyPortNoRangeCheck", {"vc.http.proxy_port=99999"}, "vc.http.proxy_port", "99999", true},
        LineCase{"HTTPSProxyValues",
                 {"vc.https.proxy_server=s", "vc.https.proxy_port=8443", "vc.https.proxy_pw=p"},
                 "vc.https.proxy_pw",
                 "p",
                 true},
        LineCase{"MissingFolderIgnored", {"vc.cache_dir=/no/such/folder/anywhere"}, "vc.cache_dir", "", false},
        LineCase{"FileIsNotAFolder", {"vc.cache_dir=/etc/passwd"}, "vc.cache_dir", "", false},
        LineCase{"ExistingFolder", {"vc.cache_dir=" + kExistingFolder}, "vc.cache_dir", kExistingFolder, true},
        LineCase{
            "DisplayStringFromUTF8", {"vc.connector_menu=K\xC3\xB6rvex"}, "vc.connector_menu", "K\xC3\xB6rvex", true},
        LineCase{"InvalidUTF8Replaced",
                 {"vc.connector_url=a\xFF"
                  "b"},
                 "vc.connector_url",
                 "a\xEF\xBF\xBD"
                 "b",
                 true},
        LineCase{"NulInsideText", {std::string("vc.uid=a\0b", 10)}, "vc.uid", std::string("a\0b", 3), true},
        LineCase{"StallTimeout", {"vc.stall_timeout=0"}, "vc.stall_timeout", "0", true},
        LineCase{"StateTimeout", {"vc.state_timeout=0"}, "vc.state_timeout", "0", true}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(PropertyLineTest, ConnectorURLIsNotTranslatable) {
  StandaloneProperties object;
  ASSERT_TRUE(ParsePropertyLine(object.properties, "vc.connector_url=https://dam.example/"));
  EXPECT_FALSE(object.properties.GetConnectorURL().GetTranslatable());
  EXPECT_EQ(object.properties.GetConnectorURL().GetUTF8String(), "https://dam.example/");
}

}  // namespace
