// vchost properties, prefs and doctor: what a support person sees, secrets
// never in the clear, and preference changes that last.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/ScopedEnvironment.h"

namespace {

// Writes settings into a sandboxed home, runs vchost there and checks the JSON it reports about
// its properties, preferences, folders, proxies, cache and link addresses. The properties file has
// to be written before the run that should see it, and runs share nothing but the files in the
// home. RunJson returns the parsed report and keeps the raw result in last_, so a test can also
// search the text itself for a secret.
class VchostConfigurationTest : public ::testing::Test {
 protected:
  void WriteProperties(const std::string& text) {
    home_.folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties", text);
  }
  nlohmann::json RunJson(std::vector<std::string> arguments) {
    // The arguments are taken by value, so adding --json in front leaves the caller's list alone.
    arguments.insert(arguments.begin(), "--json");
    vctest::VchostResult result = vctest::RunVchost(arguments, home_.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    last_ = result;
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw. Tests check is_discarded first and can then print the raw output as the reason.
    return nlohmann::json::parse(result.standardOutput, nullptr, false);
  }
  vctest::SandboxedHome home_;
  vctest::VchostResult last_;
};

TEST_F(VchostConfigurationTest, PropertiesShowValuesInForceAndMaskPasswords) {
  // The first password holds an "=" itself, so only the first "=" of a line may separate name and
  // value.
  WriteProperties(
      "vc.connect_timeout=30\nvc.pw=s3cret=x\nvc.https.proxy_pw=proxyp4ss\nvc.html_linking=0\nvc.state_timeout=45\n");
  nlohmann::json properties = RunJson({"properties"});
  ASSERT_FALSE(properties.is_discarded()) << last_.standardOutput;
  // Values are typed in the report: timeouts are numbers, and html_linking=0 becomes false.
  EXPECT_EQ(properties["vc.connect_timeout"], 30);
  EXPECT_EQ(properties["vc.state_timeout"], 45);
  EXPECT_EQ(properties["vc.html_linking"], false);
  // The mask has a fixed length: a password of 8 characters and one of 9 both show as 8 asterisks,
  // so the length is not given away.
  EXPECT_EQ(properties["vc.pw"], "********");
  EXPECT_EQ(properties["vc.https.proxy_pw"], "********");
  // A password that is not set shows as empty and not as a mask, so that a reader can tell the two
  // apart.
  EXPECT_EQ(properties["vc.http.proxy_pw"], "");
  EXPECT_EQ(properties["vc.cache_dir"], "");
  EXPECT_EQ(properties["credentials_present"], true);
  EXPECT_NE(properties["properties_file"].get<std::string>().find("VCKorvex.properties"), std::string::npos);
  // Searches the whole output and not just the password keys, so a password repeated under another
  // key would be found as well.
  EXPECT_EQ(last_.standardOutput.find("s3cret"), std::string::npos);
  EXPECT_EQ(last_.standardOutput.find("proxyp4ss"), std::string::npos);
}

TEST_F(VchostConfigurationTest, PropertiesWithoutAFileAreTheDefaults) {
  nlohmann::json properties = RunJson({"properties"});
  ASSERT_FALSE(properties.is_discarded());
  // Null says that no file was read, which a path could not say; the values below are then the
  // built-in ones.
  EXPECT_TRUE(properties["properties_file"].is_null());
  EXPECT_EQ(properties["vc.connect_timeout"], 120);
  EXPECT_EQ(properties["vc.link_status_interval"], 60);
  EXPECT_EQ(properties["vc.uid"], "user");
}

// The doctor probes the connector URL; tests keep it on this machine.
constexpr const char* kLocalConnector = "vc.connector_url=http://127.0.0.1:9/\n";

TEST_F(VchostConfigurationTest, PreferenceChangesLastAcrossSessions) {
  WriteProperties(kLocalConnector);
  vctest::VchostResult changed = vctest::RunVchost({"prefs", "http-logging", "on"}, home_.path().string());
  ASSERT_EQ(changed.exitCode, 0) << changed.standardError;
  // The run that made the change has ended, so the value seen here can only have come from what it
  // stored in the home.
  nlohmann::json doctor = RunJson({"doctor"});
  ASSERT_FALSE(doctor.is_discarded());
  EXPECT_EQ(doctor["logging"]["http"], true);
  // The other logging switch stays off: changing one preference must not touch its neighbour.
  EXPECT_EQ(doctor["logging"]["auth_refresh"], false);
}

TEST_F(VchostConfigurationTest, DoctorReportsFoldersProxiesAndLibcurl) {
  WriteProperties(kLocalConnector);
  vctest::ScopedEnvironment proxy;
  // Only the https proxy is set, so the report must find that one and still say that there is none
  // for http. The port is taken out of the address as a number.
  proxy.Set("https_proxy", "http://proxy.test:3128/");
  nlohmann::json doctor = RunJson({"doctor"});
  ASSERT_FALSE(doctor.is_discarded()) << last_.standardOutput;
  EXPECT_EQ(doctor["folders"]["local_app_data"], (home_.path() / ".local" / "share").string());
  EXPECT_EQ(doctor["folders"]["properties_read"], true);
  EXPECT_EQ(doctor["connector"]["url"], "http://127.0.0.1:9/");
  // Nothing is expected to listen on port 9 of this machine. The doctor must still end with status
  // 0, since an unreachable connector is a finding and not a failure of the command.
  EXPECT_EQ(doctor["connector"]["reachable"], false);
  EXPECT_EQ(doctor["tokens"]["access_token_present"], false);
  EXPECT_EQ(doctor["tokens"]["client_id_built_in"], true);
  EXPECT_EQ(doctor["tokens"]["client_secret_built_in"], true);
  EXPECT_EQ(doctor["folders"]["log_folder"], (home_.path() / "Documents").string());
  EXPECT_EQ(doctor["system_proxy"]["https"]["found"], true);
  EXPECT_EQ(doctor["system_proxy"]["https"]["port"], 3128);
  EXPECT_NE(doctor["system_proxy"]["https"]["host"].get<std::string>().find("proxy.test"), std::string::npos);
  EXPECT_EQ(doctor["system_proxy"]["http"]["found"], false);
  EXPECT_EQ(doctor["curl"]["ssl"], true);
  EXPECT_FALSE(doctor["curl"]["version"].get<std::string>().empty());
}

}  // namespace

namespace {

// One address and the report expected for it; an empty assetID or stateURL means that the report
// must hold an empty string there.
struct LinkInfoCase {
  std::string name;
  std::string url;
  std::string kind;
  std::string assetID;
  std::string stateURL;
};

class VchostLinkInfoTest : public ::testing::TestWithParam<LinkInfoCase> {
 protected:
  vctest::SandboxedHome home_;
};

TEST_P(VchostLinkInfoTest, ClassifiesTheAddressAndBuildsItsServiceURLs) {
  const LinkInfoCase& testCase = GetParam();
  vctest::VchostResult result = vctest::RunVchost({"--json", "link-info", testCase.url}, home_.path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  EXPECT_EQ(report["kind"], testCase.kind);
  EXPECT_EQ(report["asset_id"], testCase.assetID);
  EXPECT_EQ(report["state_url"], testCase.stateURL);
}

// In the first row the asset ID is the path part after "media/", and the state URL keeps the
// address up to that part, drops "x.tif" and adds "?versions=0". The second row is a plain web
// address, which has neither.
INSTANTIATE_TEST_SUITE_P(
    Addresses, VchostLinkInfoTest,
    ::testing::Values(LinkInfoCase{"Asset", "https://dam.test/api/v4/media/A1/x.tif", "asset", "A1",
                                   "https://dam.test/api/v4/media/A1/?versions=0"},
                      LinkInfoCase{"Web", "http://www.test/logo.png", "web", "", ""}),
    [](const ::testing::TestParamInfo<LinkInfoCase>& info) { return info.param.name; });

TEST(VchostLinkInfoErrorsTest, OtherSchemesAreAnError) {
  vctest::SandboxedHome home;
  vctest::VchostResult result = vctest::RunVchost({"link-info", "ftp://host/file"}, home.path().string());
  // The address is readable but of a kind the command cannot use, which counts as a failure of the
  // command and not as bad usage.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.standardError.find("vchost: link-info: ftp://host/file: not an http or https link"), std::string::npos)
      << result.standardError;
}

}  // namespace

namespace {

TEST(VchostDoctorCacheTest, ReportsTheCacheAfterStartUpTrimmedIt) {
  vctest::SandboxedHome home;
  home.folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties",
                          "vc.cache_limit=1\nvc.connector_url=http://127.0.0.1:9/\n");
  // Eight files of 262,144 bytes make 2,097,152 bytes, twice the limit of 1 MiB set above, so
  // start-up has something to trim.
  for (int file = 0; file < 8; ++file)
    home.folder().writeFile(".local/share/VarnelConnector/Cache/https-" + std::to_string(file) + "-1-x.bin",
                            std::string(256 * 1024, 'x'));
  // One run is enough: the program trims while it starts, and the doctor reports afterwards what
  // is left.
  vctest::VchostResult result = vctest::RunVchost({"--json", "doctor"}, home.path().string());
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  nlohmann::json cache = nlohmann::json::parse(result.standardOutput)["cache"];
  EXPECT_EQ(cache["folder"], (home.LocalAppDataFolder() / "VarnelConnector" / "Cache").string());
  EXPECT_EQ(cache["initialised"], true);
  // The setting counts in MiB and the report in bytes, so 1 becomes 1,048,576.
  EXPECT_EQ(cache["limit"], 1048576);
  // Start-up trims an over-limit cache to below three quarters of the limit:
  // three files of 256 KiB make exactly 786,432 bytes, so only two stay.
  EXPECT_EQ(cache["size"], 2 * 256 * 1024);
  // Six of the eight files are gone. Which two stay is not checked, as all have the same size.
  EXPECT_EQ(cache["files"], 2);
}

}  // namespace
