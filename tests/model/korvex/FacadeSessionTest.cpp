// The Korvex facade in a real host session with the plug-ins loaded: the
// persistent values (secrets protected), the panel events, the reachability
// probe and the file-type query against the simulator, also through a proxy
// named by https_proxy.
#include <gtest/gtest.h>

#include "platform/SecretProtection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CPMUnknown.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "IKorvexDiagnostics.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IWStringDataPersist.h"
#include "InterfacePtr.h"
#include "SecretScan.h"
#include "TokenTestSupport.h"
#include "UtilsBoss.h"
#include "korvex/KorvexDefaults.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"
#include "vctest/TinyproxyServer.h"

namespace tokens_test {
namespace {

// Runs the facade inside a real host session, where start, restart and quit are steps of the
// tests. Values go in through the facade's setters and are read back through its getters, from the
// raw session data file, or from the token store's diagnostics report, so a test can tell what is
// stored from what is in use. Panel events are checked through the recording in KorvexPanel, and
// service requests through the simulator's journal or the proxy's log. Properties and environment
// variables are put in place before StartSession.
class FacadeSessionTest : public vctest::HostTest {
 protected:
  // Writes the connector properties the next session reads.
  void WriteProperties(const std::vector<std::string>& lines) {
    // An output stream does not create missing folders, so the folder is made first. Each call
    // replaces the whole file, and the stream closes on return, so the lines are on disk before a
    // session starts.
    const std::filesystem::path folder = home().LocalAppDataFolder() / "VarnelConnector";
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / "VCKorvex.properties");
    for (const std::string& line : lines) file << line << "\n";
  }

  // Asks for the facade anew on each call, so the result belongs to the running session. A pointer
  // kept in a test has to be fetched again after a restart.
  InterfacePtr<IKorvexFacade> Facade() { return InterfacePtr<IKorvexFacade>(UtilsBoss::QueryUtils<IKorvexFacade>()); }

  // What the plug-in's token store holds, as its diagnostics report it.
  static KorvexTokenReport TokenReport() {
    InterfacePtr<IKorvexDiagnostics> diagnostics(UtilsBoss::QueryUtils<IKorvexDiagnostics>());
    // ASSERT_TRUE cannot be used in a function that returns a value. A missing interface is
    // therefore recorded as a failure and a default report is returned, which avoids a null
    // dereference.
    EXPECT_TRUE(diagnostics);
    return diagnostics ? diagnostics->GetTokenReport() : KorvexTokenReport();
  }

  // Reads the file, not the live session, so callers restart or quit first to have their values
  // written.
  std::string SessionDataBytes() const {
    return vctest::TempFolder::readFile(home().ProfileFolder() / "SessionData.vcdb");
  }
};

TEST_F(FacadeSessionTest, ValuesSurviveARestartAndSecretsAreStoredProtected) {
  StartSession();
  InterfacePtr<IKorvexFacade> facade = Facade();
  ASSERT_TRUE(facade);
  ASSERT_EQ(facade->SetAccountURL(WideString("http://127.0.0.1:1/")), kSuccess);
  ASSERT_EQ(facade->SetAccessToken(WideString("ACCESS-secret-4711")), kSuccess);
  ASSERT_EQ(facade->SetRefreshToken(WideString("REFRESH-secret-4712")), kSuccess);
  ASSERT_EQ(facade->SetClientSecret(WideString("CLIENT-secret-4713")), kSuccess);
  ASSERT_EQ(facade->SetSpareText(WideString("spare")), kSuccess);
  // The pointer is released before the session it came from ends.
  facade.reset();
  RestartSession();

  facade = Facade();
  std::string value;
  facade->GetAccountURL(value);
  EXPECT_EQ(value, "http://127.0.0.1:1/");
  facade->GetAccessToken(value);
  EXPECT_EQ(value, "ACCESS-secret-4711");
  facade->GetRefreshToken(value);
  EXPECT_EQ(value, "REFRESH-secret-4712");
  facade->GetClientSecret(value);
  EXPECT_EQ(value, "CLIENT-secret-4713");
  WideString wide;
  facade->GetSpareText(wide);
  EXPECT_EQ(wide, WideString("spare"));
  // The client ID was never set here, and `value` still holds the client secret from the call
  // before, so the getter must really write the empty string.
  facade->GetClientID(value);
  EXPECT_EQ(value, "") << "the built-in default is not reported";

  const std::string stored = SessionDataBytes();
  for (const char* secret : {"ACCESS-secret-4711", "REFRESH-secret-4712", "CLIENT-secret-4713"}) {
    EXPECT_FALSE(ContainsInClear(stored, secret)) << secret;
  }
  // This is also the control for the loop above: it shows that the search finds text stored in
  // clear in this very file.
  EXPECT_TRUE(ContainsInClear(stored, "http://127.0.0.1:1/")) << "the account URL is not a secret";
}

// Follows an empty value along two paths: set on a live session it replaces the built-in one at
// once, while loaded at start-up it leaves the built-in one in use. The getter still returns the
// stored value, so the report and the getter can differ.
TEST_F(FacadeSessionTest, EmptyStoredClientCredentialsKeepTheBuiltInOnesAtStartUp) {
  StartSession();
  ASSERT_TRUE(Facade());
  EXPECT_TRUE(TokenReport().builtInClientID);
  EXPECT_TRUE(TokenReport().builtInClientSecret);
  ASSERT_EQ(Facade()->SetClientID(WideString("")), kSuccess);
  ASSERT_EQ(Facade()->SetClientSecret(WideString("")), kSuccess);
  EXPECT_FALSE(TokenReport().builtInClientID) << "an empty value from the panel is used as it is";
  EXPECT_FALSE(TokenReport().builtInClientSecret) << "an empty value from the panel is used as it is";

  RestartSession();
  ASSERT_TRUE(Facade());
  EXPECT_TRUE(TokenReport().builtInClientID) << "an empty stored value keeps the built-in one";
  EXPECT_TRUE(TokenReport().builtInClientSecret) << "an empty stored value keeps the built-in one";
  // Starts with a marker text, so a getter that leaves its argument untouched fails the check.
  std::string value = "unread";
  Facade()->GetClientSecret(value);
  EXPECT_EQ(value, "") << "the stored empty value itself is loaded";

  ASSERT_EQ(Facade()->SetClientID(WideString("panel-id")), kSuccess);
  ASSERT_EQ(Facade()->SetClientSecret(WideString("panel-secret")), kSuccess);
  RestartSession();
  ASSERT_TRUE(Facade());
  EXPECT_FALSE(TokenReport().builtInClientID) << "a non-empty stored value replaces the built-in one";
  EXPECT_FALSE(TokenReport().builtInClientSecret) << "a non-empty stored value replaces the built-in one";
}

TEST_F(FacadeSessionTest, ATokenStoredInPlainFormEarlierStillReads) {
  StartSession();
  {
    // Writes below the facade, straight into the persistent string, because the facade's setter
    // would store the token protected. The braces release both pointers before the restart.
    InterfacePtr<IPMUnknown> data(GetExecutionContextSession()->QuerySessionData());
    InterfacePtr<IWStringDataPersist> stored(data.get(), IID_IWSTRINGDATAPERSIST_10);
    ASSERT_TRUE(stored);
    IDataBase* database = GetDataBase(stored.get());
    database->BeginTransaction();
    stored->SetString(WideString("plain-old-token"));
    database->EndTransaction();
  }
  RestartSession();
  std::string value;
  Facade()->GetAccessToken(value);
  EXPECT_EQ(value, "plain-old-token");
  // ... and is stored protected from then on.
  {
    InterfacePtr<IPMUnknown> data(GetExecutionContextSession()->QuerySessionData());
    InterfacePtr<IWStringDataPersist> stored(data.get(), IID_IWSTRINGDATAPERSIST_10);
    // Looks at the raw stored string, since the getter returns the plain text whether or not the
    // value is protected.
    EXPECT_TRUE(vcplatform::IsProtected(stored->GetString().GetSystemString()));
  }
  // The second restart loads the protected form, which must give back the same text as the plain
  // one did.
  RestartSession();
  Facade()->GetAccessToken(value);
  EXPECT_EQ(value, "plain-old-token");
  // The session has to end before the file is read, so that the bytes examined are the ones it
  // leaves behind.
  ASSERT_TRUE(QuitSession().empty());
  EXPECT_FALSE(ContainsInClear(SessionDataBytes(), "plain-old-token"));
}

TEST_F(FacadeSessionTest, TokensAreSentToThePanelOnlyWhenTheAccessTokenChanged) {
  StartSession();
  // The recording is static, so it is emptied to let the counts below start at zero.
  vchost::KorvexPanel::ClearEvents();
  InterfacePtr<IKorvexFacade> facade = Facade();
  EXPECT_TRUE(facade->SendTokensToPanel()) << "nothing sent yet and an empty token: nothing to send";
  EXPECT_TRUE(vchost::KorvexPanel::Events().empty());

  facade->SetAccessToken(WideString("A1"));
  facade->SetRefreshToken(WideString("R1"));
  EXPECT_TRUE(facade->SendTokensToPanel());
  // The access token is still A1, so this call succeeds without a second event. True means that
  // nothing failed, not that something was sent.
  EXPECT_TRUE(facade->SendTokensToPanel());
  const std::vector<PanelEvent> events = vchost::KorvexPanel::Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "idKorvexGetTokens");
  EXPECT_EQ(events[0].applicationID, "IDSN");
  EXPECT_EQ(events[0].scope, 1);
  EXPECT_FALSE(events[0].extensionID.has_value());
  // The payload is compared as exact text, so key order and spacing count too.
  EXPECT_EQ(events[0].data, std::optional<std::string>(R"({"access_token":"A1","refresh_token":"R1"})"));
}

TEST_F(FacadeSessionTest, TokenRequestsReachThePanelAndReportADeadPanel) {
  StartSession();
  vchost::KorvexPanel::ClearEvents();
  InterfacePtr<IKorvexFacade> facade = Facade();
  EXPECT_TRUE(facade->RequestTokensFromPanel());
  EXPECT_TRUE(facade->RequestTokensAgain());
  const std::vector<PanelEvent> events = vchost::KorvexPanel::Events();
  // Unlike the sending of tokens, a repeated request is not suppressed: two calls give two events.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, "idKorvexSetTokens");
  EXPECT_FALSE(events[1].data.has_value());

  vchost::KorvexPanel::SetDispatchResult(kFailure);
  // A new access token is needed here, as otherwise the send would have nothing to dispatch and
  // could not fail.
  facade->SetAccessToken(WideString("A2"));
  EXPECT_FALSE(facade->RequestTokensFromPanel());
  EXPECT_FALSE(facade->SendTokensToPanel());
  vchost::KorvexPanel::SetDispatchResult(kSuccess);
  EXPECT_TRUE(facade->SendTokensToPanel()) << "a failed dispatch is not remembered as sent";
  const std::vector<PanelEvent> delivered = vchost::KorvexPanel::Events();
  // Two requests from before plus one delivered send make three; the two failed dispatches are not
  // in the recording. The refresh token is empty because this test sets none.
  ASSERT_EQ(delivered.size(), 3u) << "the tokens whose dispatch failed go out with the next send";
  EXPECT_EQ(delivered[2].type, "idKorvexGetTokens");
  EXPECT_EQ(delivered[2].data, std::optional<std::string>(R"({"access_token":"A2","refresh_token":""})"));
}

struct ReachCase {
  // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
  const char* name;
  bool https;
  // Written to the properties in every case, but it can only matter for https, as plain http has
  // no certificate.
  bool verifyCertificate;
  const char* path;
  bool reachable;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class ReachabilityTest : public FacadeSessionTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachabilityTest, HeadProbeFollowsTheCertificateSetting) {
  const ReachCase& c = GetParam();
  RunningSimulator sim;
  korvex_sim::WebResource page;
  page.path = "/page.html";
  page.content = "<html></html>";
  ASSERT_TRUE(sim.simulator().PutWebResource(page));
  WriteProperties({std::string("vc.https.verify_ssl_certificate=") + (c.verifyCertificate ? "true" : "false")});
  StartSession();
  const std::string base = c.https ? sim.simulator().HttpsBaseURL() : sim.simulator().HttpBaseURL();
  EXPECT_EQ(Facade()->IsURLReachable(base + c.path), c.reachable);
}

// The last two cases differ only in the certificate setting, so the setting alone turns the same
// page from unreachable to reachable.
INSTANTIATE_TEST_SUITE_P(Probes, ReachabilityTest,
                         ::testing::Values(ReachCase{"HttpPage", false, true, "/page.html", true},
                                           ReachCase{"HttpMissing", false, true, "/missing.html", false},
                                           ReachCase{"HttpsUntrustedVerifying", true, true, "/page.html", false},
                                           ReachCase{"HttpsUntrustedNotVerifying", true, false, "/page.html", true}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

TEST_F(FacadeSessionTest, FileTypeQuerySendsTokenAndSubscriptionKey) {
  RunningSimulator sim;
  korvex_sim::Asset asset;
  asset.id = "A100";
  asset.name = "layout.indd";
  asset.extension = "indd";
  asset.original = "content";
  ASSERT_TRUE(sim.simulator().PutAsset(asset));
  const korvex_sim::TokenPair tokens = sim.simulator().IssueTokens();
  StartSession();
  InterfacePtr<IKorvexFacade> facade = Facade();
  facade->SetAccessToken(WideString(tokens.accessToken));
  facade->SetAccountURL(WideString(sim.HttpAccountURL()));
  const std::string url = sim.simulator().HttpBaseURL() + "/api/v4/media/A100/download/?type=original";

  EXPECT_EQ(facade->QueryFileType(url).GetUTF8String(), "indd");
  const std::vector<korvex_sim::JournalEntry> journal = sim.simulator().Journal();
  ASSERT_FALSE(journal.empty());
  // The last journal entry is taken, so earlier requests would not disturb the check.
  EXPECT_TRUE(journal.back().HeaderEquals("Ocp-Apim-Subscription-Key", kKorvexSubscriptionKey));
  EXPECT_TRUE(journal.back().AuthorizationEquals("Bearer " + tokens.accessToken));

  // The simulator now expects another key while the plug-in goes on sending its own, so the key
  // alone causes the refusal.
  sim.simulator().SetSubscriptionKey("another-key");
  EXPECT_EQ(facade->QueryFileType(url).GetUTF8String(), "") << "a refused key gives no file type";
  sim.simulator().RevokeAccessToken(tokens.accessToken);
  // With the key accepted again, only the revoked token is left to explain the empty answer.
  sim.simulator().SetSubscriptionKey(kKorvexSubscriptionKey);
  EXPECT_EQ(facade->QueryFileType(url).GetUTF8String(), "") << "a refused token gives no file type";
}

TEST_F(FacadeSessionTest, SystemProxyFromHttpsProxyCarriesBothServiceRequests) {
  vctest::TinyproxyServer proxy;
  RunningSimulator sim;
  korvex_sim::WebResource page;
  page.path = "/page.html";
  page.content = "x";
  ASSERT_TRUE(sim.simulator().PutWebResource(page));
  vctest::ScopedEnvironment environment;
  // Set before StartSession, so that the session already finds the proxy when it starts.
  environment.Set("https_proxy", proxy.url());
  environment.Set("no_proxy", "");
  WriteProperties({"vc.https.proxy_auto_detect=true", "vc.https.verify_ssl_certificate=false"});
  StartSession();

  EXPECT_TRUE(Facade()->IsURLReachable(sim.simulator().HttpsBaseURL() + "/page.html"));
  // An https request shows in the proxy's log only as a CONNECT with host and port, as its path
  // travels inside the tunnel.
  EXPECT_NE(proxy.log().find("CONNECT 127.0.0.1:" + std::to_string(sim.simulator().HttpsPort())), std::string::npos)
      << proxy.log();
  // An http URL still goes through the https proxy.
  Facade()->QueryFileType(sim.simulator().HttpBaseURL() + "/api/v4/media/none/download/");
  // Plain http is not tunnelled, so the log holds a GET with the full URL. The asset does not
  // exist and the query's result is ignored; only the route matters.
  EXPECT_NE(proxy.log().find("GET " + sim.simulator().HttpBaseURL() + "/api/v4/media/none/download/"),
            std::string::npos)
      << proxy.log();
}

}  // namespace
}  // namespace tokens_test
