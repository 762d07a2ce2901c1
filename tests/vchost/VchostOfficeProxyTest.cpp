// Placing a web link through the usual office proxy: a real squid asking for
// Digest authentication, configured in the connector properties with its
// user and password. The state check (a HEAD) and the content download both
// pass the proxy as that user, and the password appears in no file the
// session writes (HTTP logging on).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/NginxServer.h"
#include "vctest/SquidServer.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(VchostOfficeProxyTest, AWebLinkIsCheckedAndFetchedThroughADigestProxy) {
  vctest::SandboxedHome home;
  vctest::NginxServer nginx;
  nginx.writeDocument("office/pic.png", std::string(3000, 'p'));
  const vctest::SquidServer::Options account;
  vctest::SquidServer squid(account);
  const fs::path properties = home.LocalAppDataFolder() / "VarnelConnector" / "VCKorvex.properties";
  home.folder().writeFile(fs::relative(properties, home.path()),
                          "vc.http.proxy_server=127.0.0.1\nvc.http.proxy_port=" + std::to_string(squid.port()) +
                              "\nvc.http.proxy_id=" + account.user + "\nvc.http.proxy_pw=" + account.password +
                              "\nvc.connect_timeout=10\n");
  home.folder().makeFolder("Documents");  // the log folder, which the session does not create
  const std::string scratch = home.path().string();
  ASSERT_EQ(vctest::RunVchost({"prefs", "http-logging", "on"}, scratch).exitCode, 0);
  const std::string document = (home.path() / "office.vcdoc").string();
  ASSERT_EQ(vctest::RunVchost({"new", document}, scratch).exitCode, 0);

  const vctest::VchostResult placed = vctest::RunVchost({"--json", "import", document, nginx.url() + "/office/pic.png"}, scratch);
  ASSERT_EQ(placed.exitCode, 0) << placed.standardOutput << placed.standardError << squid.cacheLog();
  const nlohmann::json report = nlohmann::json::parse(placed.standardOutput, nullptr, false);
  ASSERT_TRUE(report.is_object()) << placed.standardOutput;
  EXPECT_EQ(report["imports"][0]["placed"], true) << report;
  EXPECT_EQ(vctest::TempFolder::readFile(report["imports"][0]["file"].get<std::string>()), std::string(3000, 'p'));

  const std::string access = squid.accessLog();
  EXPECT_NE(access.find("HEAD " + nginx.url() + "/office/pic.png " + account.user), std::string::npos)
      << "the state check passed the proxy as the user:\n" << access;
  EXPECT_NE(access.find("GET " + nginx.url() + "/office/pic.png " + account.user), std::string::npos)
      << "the download passed the proxy as the user:\n" << access;

  int logs = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home.path())) {
    if (!entry.is_regular_file() || entry.path() == properties) continue;
    logs += entry.path().filename().string().rfind("VCHTTP", 0) == 0;
    EXPECT_EQ(vctest::TempFolder::readFile(entry.path()).find(account.password), std::string::npos)
        << "the password is in " << entry.path();
  }
  EXPECT_GE(logs, 2) << "the download and state logs were written";
}

}  // namespace
