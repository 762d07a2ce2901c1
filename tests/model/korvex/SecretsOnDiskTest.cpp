// After a session that uses every value and log of the service client with
// all log switches on, no file of the user's installation or of the
// temporary folder holds a token, the client secret or the proxy password
// in the clear.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "IHTTPLogPrefs.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "SecretScan.h"
#include "TokenTestSupport.h"
#include "UtilsBoss.h"
#include "korvex/KorvexDefaults.h"
#include "links/TokenFunctions.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"
#include "vctest/TinyproxyServer.h"

namespace tokens_test {
namespace {

// The same user and password go to the proxy, the properties file and the packet, and the final
// scan looks for the password.
constexpr const char* kProxyUser = "proxyuser";
constexpr const char* kProxyPassword = "proxy-pw-9876";

class SecretsOnDiskTest : public vctest::HostTest {};

// The preferences hang on the session's workspace, so this needs a started session. A failed
// ASSERT leaves only this function, not the calling test.
void TurnEveryLogSwitchOn() {
  InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
  InterfacePtr<IHTTPLogPrefs> prefs(workspace.get(), UseDefaultIID());
  ASSERT_TRUE(prefs);
  prefs->SetHTTPLogging(kTrue);
  prefs->SetAuthRefreshLogging(kTrue);
}

TEST_F(SecretsOnDiskTest, NoSecretIsWrittenInTheClear) {
  // The proxy's own files (its configuration holds the password) live outside
  // the temporary folder under test.
  vctest::TinyproxyServer proxy(
      vctest::TinyproxyServer::Options{vctest::TinyproxyServer::BasicAuth{kProxyUser, kProxyPassword}, {}, {}});
  vctest::TempFolder temporary("vctokens-tmp");
  vctest::ScopedEnvironment environment;
  // Set before the simulator and the session start, so that temporary files they make under TMPDIR
  // land in the folder scanned at the end.
  environment.Set("TMPDIR", temporary.path().string());
  RunningSimulator sim;
  const korvex_sim::TokenPair tokens = sim.simulator().IssueTokens();
  korvex_sim::WebResource page;
  page.path = "/page.html";
  page.content = "x";
  ASSERT_TRUE(sim.simulator().PutWebResource(page));

  const std::filesystem::path propertiesFile = home().LocalAppDataFolder() / "VarnelConnector" / "VCKorvex.properties";
  std::filesystem::create_directories(propertiesFile.parent_path());
  // The unnamed stream is closed at the end of this statement, so the settings are complete on
  // disk before the session starts.
  std::ofstream(propertiesFile) << "vc.https.verify_ssl_certificate=false\n"
                                << "vc.https.proxy_server=127.0.0.1\n"
                                << "vc.https.proxy_port=" << proxy.port() << "\n"
                                << "vc.https.proxy_id=" << kProxyUser << "\n"
                                << "vc.https.proxy_pw=" << kProxyPassword << "\n";
  // The refresh log is read back from this folder at the end of the test.
  std::filesystem::create_directories(home().DocumentsFolder());
  StartSession();
  TurnEveryLogSwitchOn();

  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  ASSERT_EQ(facade->SetAccountURL(WideString(sim.HttpsAccountURL())), kSuccess);
  ASSERT_EQ(facade->SetAccessToken(WideString(tokens.accessToken)), kSuccess);
  ASSERT_EQ(facade->SetRefreshToken(WideString(tokens.refreshToken)), kSuccess);
  ASSERT_EQ(facade->SetClientSecret(WideString(kDefaultKorvexClientSecret)), kSuccess);
  EXPECT_TRUE(facade->SendTokensToPanel());
  EXPECT_TRUE(facade->IsURLReachable(sim.simulator().HttpsBaseURL() + "/page.html"));
  // The answer does not matter here: the call is made for the traffic and the log entries it may
  // cause.
  facade->QueryFileType(sim.simulator().HttpsBaseURL() + "/api/v4/media/none/download/");

  // A renewal as a state check makes it, through the same proxy, logged.
  ResetTokenStore(tokens.accessToken, tokens.refreshToken);
  HTTPLinkResourceStatePacket packet = MakePacket(sim.HttpsAccountURL(), /*verifyCertificate=*/false);
  packet.proxyServer = "127.0.0.1";
  packet.proxyPort = proxy.port();
  packet.proxyCredentials = std::string(kProxyUser) + ":" + kProxyPassword;
  packet.logAuthRefresh = true;
  ASSERT_TRUE(RenewAfterRejection(packet));
  // The renewed pair takes the same way through the facade as the first one, so the scan covers
  // new tokens as well as old.
  ASSERT_EQ(facade->SetAccessToken(WideString(packet.GetAccessToken())), kSuccess);
  ASSERT_EQ(facade->SetRefreshToken(WideString(packet.GetRefreshToken())), kSuccess);
  EXPECT_TRUE(facade->SendTokensToPanel());
  // And one the service refuses, whose record shows the refused old token.
  HTTPLinkResourceStatePacket refused = MakePacket(sim.HttpsAccountURL(), false);
  refused.logAuthRefresh = true;
  // The first renewal spent this refresh token, so the service answers 400. The access token must
  // equal the one `refused` carries: with a different one in the store, RenewAfterRejection()
  // would take that and send nothing.
  ResetTokenStore(packet.GetAccessToken(), tokens.refreshToken);
  EXPECT_FALSE(RenewAfterRejection(refused));
  // The facade belongs to the session and is released before it ends. The scan comes after
  // quitting, so it also sees what is written on the way out.
  facade.reset();
  QuitSession();

  const std::string record =
      vctest::TempFolder::readFile(home().DocumentsFolder() / "VCAuthRefresh.log");
  // These three checks keep the scan from passing for lack of a log: the record must show the
  // successful renewal, the masked proxy password and the refused renewal.
  EXPECT_NE(record.find("HTTP Response Code: 200\n"), std::string::npos) << record;
  EXPECT_NE(record.find("Proxy credentials: proxyuser:********\n"), std::string::npos) << record;
  EXPECT_NE(record.find("HTTP Response Code: 400\n"), std::string::npos) << record;

  const std::vector<std::string> secrets = {tokens.accessToken,       tokens.refreshToken, packet.GetAccessToken(),
                                            packet.GetRefreshToken(), kDefaultKorvexClientSecret, kProxyPassword};
  // The properties file is left out because the test itself wrote the proxy password there in the
  // clear.
  std::vector<std::string> findings = FilesHoldingSecrets(home().path(), secrets, {propertiesFile});
  const std::vector<std::string> inTemporary = FilesHoldingSecrets(temporary.path(), secrets);
  findings.insert(findings.end(), inTemporary.begin(), inTemporary.end());
  EXPECT_TRUE(findings.empty()) << ::testing::PrintToString(findings);
}

}  // namespace
}  // namespace tokens_test
