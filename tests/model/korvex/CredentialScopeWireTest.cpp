// On the wire: the bearer token and the subscription key reach the service
// (the simulator) and never a foreign host (a real nginx logging the
// Authorization and subscription-key headers it receives), whatever shape a
// document's link takes and wherever the service redirects. The refresh
// grant follows redirects only within the service. And every handle refuses
// other protocols than http and https, and stops at a failing option.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TokenTestSupport.h"
#include "korvex/KorvexDefaults.h"
#include "korvex/KorvexURLs.h"
#include "korvex/ServiceRequests.h"
#include "links/TokenFunctions.h"
#include "korvex/TokenRefreshRequest.h"
#include "transfer/ContentDownload.h"
#include "transfer/CredentialGate.h"
#include "transfer/CurlHandle.h"
#include "transfer/DownloadURLRequest.h"
#include "transfer/StateRequests.h"
#include "vctest/NginxServer.h"
#include "vctest/TempFolder.h"

namespace tokens_test {
namespace {

// What nginx logs of every request: the path and the two secret headers
// ("-" when absent).
const char* const kCredentialLog =
    "log_format credentials '$request_method $uri auth=[$http_authorization] "
    "key=[$http_ocp_apim_subscription_key]';\n"
    "access_log logs/credentials.log credentials;\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CredentialScopeWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korvex_sim::Asset asset;
    asset.id = "A1";
    asset.name = "photo.jpg";
    asset.extension = "jpg";
    asset.original = "original bytes";
    asset.lowResolution = "rendition bytes";
    ASSERT_TRUE(sim_.simulator().PutAsset(asset));
    tokens_ = sim_.simulator().IssueTokens();
    ResetTokenStore(tokens_.accessToken, tokens_.refreshToken);

    vctest::NginxServer::Options options;
    options.httpDirectives = kCredentialLog;
    // The foreign host refuses everything, as anyone's server may.
    options.serverDirectives = "location / { return 401; }\n";
    foreign_ = std::make_unique<vctest::NginxServer>(options);
  }

  std::string Service() { return sim_.simulator().HttpBaseURL(); }
  std::string Foreign() const { return foreign_->url(); }
  // The foreign host's credential log once it holds `lines` lines.
  std::string ForeignLog(std::size_t lines) const {
    return foreign_->logWhen("logs/credentials.log",
                             [lines](const std::string& text) { return Lines(text).size() >= lines; });
  }

  DownloadRequest Download(const std::string& url, const std::string& token) const {
    DownloadRequest request;
    request.settings.propertiesAvailable = true;
    request.settings.connectTimeout = 10;
    request.settings.transferTimeout = 60;
    request.url = url;
    request.token = token;
    request.accountURL = sim_.HttpAccountURL();
    request.targetPath = (files_.path() / "target").string();
    return request;
  }

  StateRequest State(const std::string& url) const {
    StateRequest request;
    request.connectTimeout = 10;
    request.url = url;
    request.accountURL = sim_.HttpAccountURL();
    return request;
  }

  ServiceRequestSettings ServiceSettings() const {
    ServiceRequestSettings settings;
    settings.connectTimeout = 10;
    settings.accountURL = sim_.HttpAccountURL();
    return settings;
  }

  // Every token-carrying request kind for one link URI, at the URLs the
  // link-resource information builds from it; whether each one's answer
  // came from a request that carried the credentials.
  std::vector<bool> RequestEveryKind(const std::string& uri) {
    const KorvexURLs::AssetAddress address = KorvexURLs::SplitAssetURL(uri);
    const std::string stateURL = KorvexURLs::AssetStateURL(address.base, address.assetID);
    const std::string highURL = KorvexURLs::AssetDownloadURL(address.base, address.assetID);
    std::vector<bool> sent;
    CurlHandle handle = MakeCurlHandle();
    std::string body;
    sent.push_back(
        PerformJSONStateRequest(handle.get(), State(stateURL), [this] { return tokens_.accessToken; }, body)
            .credentialsSent);
    body.clear();
    sent.push_back(PerformDownloadURLRequest(Download(highURL, tokens_.accessToken), body).credentialsSent);
    sent.push_back(PerformContentDownload(Download(uri, tokens_.accessToken)).credentialsSent);
    RequestFileType(highURL, ServiceSettings(), tokens_.accessToken, kKorvexSubscriptionKey);
    return sent;
  }

  RunningSimulator sim_;
  korvex_sim::TokenPair tokens_;
  std::unique_ptr<vctest::NginxServer> foreign_;
  vctest::TempFolder files_{"credential-files"};
};

struct HostileCase {
  const char* name;
  std::string uri;
};

TEST_F(CredentialScopeWireTest, ForeignHostsNeverReceiveTheTokenOrTheKey) {
  // The service answers each URL built from its link with a redirect.
  const char* const hops[] = {"/hop/v4/media/A1", "/hop/api/v4/media/A1/", "/hop/api/v4/media/A1/download/"};
  for (const char* path : hops) {
    korvex_sim::WebResource hop;
    hop.path = path;
    hop.redirectStatus = 302;
    hop.redirectLocation = Foreign() + "/landing";
    ASSERT_TRUE(sim_.simulator().PutWebResource(hop)) << path;
  }
  const std::string marker = VC_KORVEX_DOMAIN_MARKER;
  const std::string domain = marker.substr(0, marker.size() - 1);
  const std::string foreign = Foreign();
  const HostileCase cases[] = {
      {"media marker in the query", foreign + "/blog?ref=/v4/media/A1"},
      {"media marker in the fragment", foreign + "/page#/v4/media/A1"},
      {"domain marker in the path of a foreign host", foreign + "/" + marker + "v4/media/A1"},
      {"service domain as the user name", "http://" + domain + "@" + foreign.substr(7) + "/v4/media/A1"},
  };
  for (const HostileCase& c : cases) {
    for (bool sent : RequestEveryKind(c.uri)) EXPECT_FALSE(sent) << c.name;
  }
  // The service redirects each kind to the foreign host: the first step
  // carried the token, the step to the foreign host did not.
  for (bool sent : RequestEveryKind(Service() + "/hop/v4/media/A1")) EXPECT_FALSE(sent) << "redirect";
  const std::vector<korvex_sim::JournalEntry> journal = sim_.simulator().Journal();
  ASSERT_EQ(journal.size(), 4u);
  for (const korvex_sim::JournalEntry& entry : journal) {
    EXPECT_EQ(entry.status, 302) << entry.path;
    EXPECT_TRUE(entry.AuthorizationEquals("Bearer " + tokens_.accessToken)) << entry.path;
  }

  // Five shapes, four kinds each: every request arrived, none with the
  // token or the key. (A user name in the URL is the URL's own: libcurl
  // sends it as Basic credentials, as any client would.)
  const std::string log = ForeignLog(5 * 4);
  const std::vector<std::string> lines = Lines(log);
  EXPECT_EQ(lines.size(), 5u * 4u) << log;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("auth=[Bearer"), std::string::npos) << line;
    EXPECT_NE(line.find(" key=[-]"), std::string::npos) << line;
  }
  EXPECT_EQ(log.find(tokens_.accessToken), std::string::npos);
}

TEST_F(CredentialScopeWireTest, TheServiceStillReceivesTokenAndKey) {
  const std::string base = Service();
  CurlHandle handle = MakeCurlHandle();
  std::string body;
  const TransferResult state = PerformJSONStateRequest(handle.get(), State(base + "/api/v4/media/A1/?versions=0"),
                                                       [this] { return tokens_.accessToken; }, body);
  EXPECT_TRUE(state.Usable()) << curl_easy_strerror(state.code) << " " << state.httpStatus;
  EXPECT_TRUE(state.credentialsSent);
  body.clear();
  const TransferResult link =
      PerformDownloadURLRequest(Download(base + "/api/v4/media/A1/download/?type=original", tokens_.accessToken), body);
  EXPECT_TRUE(link.Usable()) << link.httpStatus;
  EXPECT_TRUE(link.credentialsSent);
  const TransferResult rendition =
      PerformContentDownload(Download(base + "/api/v4/media/A1/thul/A1.jpg", tokens_.accessToken));
  EXPECT_TRUE(rendition.Succeeded()) << curl_easy_strerror(rendition.code);
  EXPECT_TRUE(rendition.credentialsSent);
  EXPECT_EQ(RequestFileType(base + "/api/v4/media/A1/download/?type=original", ServiceSettings(), tokens_.accessToken,
                            kKorvexSubscriptionKey),
            "jpg");

  const std::vector<korvex_sim::JournalEntry> journal = sim_.simulator().Journal();
  ASSERT_EQ(journal.size(), 4u);
  for (const korvex_sim::JournalEntry& entry : journal) {
    EXPECT_TRUE(entry.AuthorizationEquals("Bearer " + tokens_.accessToken)) << entry.path;
  }
  EXPECT_TRUE(journal.back().HeaderEquals("Ocp-Apim-Subscription-Key", kKorvexSubscriptionKey));
}

TEST_F(CredentialScopeWireTest, RefreshFollowsRedirectsOnlyWithinTheService) {
  korvex_sim::Fault redirect;
  redirect.kind = korvex_sim::FaultKind::RedirectChain;
  redirect.pathPrefix = kTokenPath;
  redirect.status = 307;
  redirect.redirects = 2;
  ASSERT_NE(sim_.simulator().AddFault(redirect), 0u);
  HTTPLinkResourceStatePacket within = MakePacket(sim_.HttpAccountURL());
  EXPECT_TRUE(RenewAfterRejection(within)) << "a redirect within the service is followed";

  // After a 303 the grant continues as a GET, without its body, as libcurl
  // does when it follows.
  redirect.status = 303;
  redirect.redirects = 1;
  ASSERT_NE(sim_.simulator().AddFault(redirect), 0u);
  sim_.simulator().ClearJournal();
  HTTPLinkResourceStatePacket seeOther = MakePacket(sim_.HttpAccountURL());
  EXPECT_FALSE(RenewAfterRejection(seeOther));
  const std::vector<korvex_sim::JournalEntry> steps = sim_.simulator().Journal();
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().method, "GET");
  EXPECT_EQ(steps.back().bodySize, 0u);

  // An account whose token endpoint sends the grant to another server (here
  // the simulator, which would accept it): the grant never leaves.
  const korvex_sim::TokenPair tokens = sim_.simulator().IssueTokens();
  ResetTokenStore(tokens.accessToken, tokens.refreshToken);
  vctest::NginxServer::Options options;
  options.httpDirectives = kCredentialLog;
  options.serverDirectives = std::string("location = ") + kTokenPath + " { return 307 " + Service() + kTokenPath + "; }\n";
  vctest::NginxServer redirecting(options);
  sim_.simulator().ClearJournal();
  HTTPLinkResourceStatePacket away = MakePacket(redirecting.url() + "/");
  EXPECT_FALSE(RenewAfterRejection(away));
  EXPECT_TRUE(away.TokenRefreshFailed());
  EXPECT_EQ(sim_.RefreshRequestCount(), 0);
  const std::string grant = "POST " + std::string(kTokenPath);
  EXPECT_NE(redirecting.logWhen("logs/credentials.log",
                                [&grant](const std::string& text) { return text.find(grant) != std::string::npos; })
                .find(grant),
            std::string::npos)
      << "the account's own server got the grant";
  EXPECT_EQ(StoreValues().refreshToken, tokens.refreshToken);
}

TEST(RefreshScopeTest, TokenURLOutsideTheAccountIsNotRequested) {
  // Without an account URL the token URL is "v6/authentication/oauth2/token",
  // which libcurl would send to a guessed host named "v6".
  const std::pair<std::string, std::string> cases[] = {
      {"", "v6/authentication/oauth2/token"},
      {"https://acct.example.net/", "http://acct.example.net/v6/authentication/oauth2/token"},
      {"http://127.0.0.1:1/", "http://127.0.0.2:1/v6/authentication/oauth2/token"},
  };
  for (const auto& [accountURL, tokenURL] : cases) {
    RefreshRequest request;
    request.accountURL = accountURL;
    request.tokenURL = tokenURL;
    request.refreshToken = "refresh";
    request.clientID = "id";
    request.clientSecret = "secret";
    RefreshExchange exchange;
    ASSERT_TRUE(PerformRefreshRequest(request, exchange));
    EXPECT_EQ(exchange.result, kOutsideCredentialScope) << tokenURL;
    EXPECT_EQ(exchange.status, 0) << tokenURL;
  }
}

TEST_F(CredentialScopeWireTest, ServiceRequestsAndRefreshStopAtAFailingOption) {
  constexpr uint32 kRefusedSeconds = 4'000'000;  // beyond what libcurl accepts
  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpAccountURL());
  packet.connectTimeout = kRefusedSeconds;
  EXPECT_FALSE(RenewAfterRejection(packet));
  ServiceRequestSettings settings = ServiceSettings();
  settings.connectTimeout = kRefusedSeconds;
  const std::string url = Service() + "/api/v4/media/A1/download/?type=original";
  EXPECT_FALSE(ProbeURL(url, settings));
  EXPECT_EQ(RequestFileType(url, settings, tokens_.accessToken, kKorvexSubscriptionKey), "");
  EXPECT_TRUE(sim_.simulator().Journal().empty()) << "the service saw a request";
  EXPECT_TRUE(ProbeURL(Service() + "/v4/media/A1", ServiceSettings())) << "with every option set the request is made";
}

TEST_F(CredentialScopeWireTest, ServiceRequestsRefuseFileURLs) {
  vctest::TempFolder local("credential-local");
  const std::string file = "file://" + local.writeFile("answer.json", "{\"filetype\":\"indd\"}").string();
  ServiceRequestSettings settings = ServiceSettings();
  settings.accountURL = "file:///";
  EXPECT_FALSE(ProbeURL(file, settings));
  EXPECT_EQ(RequestFileType(file, settings, tokens_.accessToken, kKorvexSubscriptionKey), "");
}

}  // namespace
}  // namespace tokens_test
