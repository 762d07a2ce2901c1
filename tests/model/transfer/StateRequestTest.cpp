// JSON and header state requests against a real nginx and tinyproxy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TransferTestSupport.h"
#include "transfer/CurlHandle.h"
#include "transfer/StateRequests.h"
#include "vctest/TinyproxyServer.h"

namespace transfertest {
namespace {

// Used twice: written into nginx's configuration as the one accepted bearer token, and handed out
// by the tests' token sources.
const std::string kToken = "state-token-91b";
// Placed between single quotes in the nginx configuration, so it must not contain a single quote
// itself.
const std::string kMetadata = "{\"dateModified\":\"2026-01-02T03:04:05Z\",\"fileSize\":21}";

// Shares one nginx and one guarded proxy among the tests. The media location answers 401 unless
// the bearer token matches, which makes a wrong token visible as a status; the moved location
// answers with a redirect to a page that exists.
class StateRequestTest : public TransferTest {
 protected:
  static void SetUpTestSuite() {
    authority_ = std::make_unique<vctest::TestCertificateAuthority>();
    nginx_ = StartNginxWithTLS(*authority_,
                               "location = /v4/media/1 { default_type application/json;\n"
                               "  if ($http_authorization != \"Bearer " + kToken + "\") { return 401; }\n"
                               "  return 200 '" + kMetadata + "'; }\n"
                               "location = /moved { return 302 /page.html; }\n");
    nginx_->writeDocument("page.html", "<html></html>\n");
    vctest::TinyproxyServer::Options guarded;
    guarded.basicAuth = vctest::TinyproxyServer::BasicAuth{"stateuser", "statepass"};
    proxy_ = std::make_unique<vctest::TinyproxyServer>(guarded);
  }
  static void TearDownTestSuite() {
    proxy_.reset();
    nginx_.reset();
    authority_.reset();
  }

  static std::unique_ptr<vctest::TestCertificateAuthority> authority_;
  static std::unique_ptr<vctest::NginxServer> nginx_;
  static std::unique_ptr<vctest::TinyproxyServer> proxy_;
};

std::unique_ptr<vctest::TestCertificateAuthority> StateRequestTest::authority_;
std::unique_ptr<vctest::NginxServer> StateRequestTest::nginx_;
std::unique_ptr<vctest::TinyproxyServer> StateRequestTest::proxy_;

// Follows a caller that is refused with an old token, refreshes it and asks again on the same
// handle. The second answer must depend on the new token alone, with nothing of the first request
// left on the handle.
TEST_F(StateRequestTest, JSONRequestSendsTheCurrentTokenAndReusesItsHandle) {
  CurlHandle handle = MakeCurlHandle();
  ASSERT_TRUE(handle);
  StateRequest request = State(nginx_->url() + "/v4/media/1");
  int asked = 0;
  std::string body;
  // The token comes from a callback and not from a field of the request, so each request asks for
  // the value current at that time; the counter records how often.
  TransferResult result = PerformJSONStateRequest(handle.get(), request, [&] { ++asked; return std::string("old"); }, body);
  // The 401 is reported as a failed transfer, yet the status stays readable, so a caller can tell
  // a refused token from a network error.
  EXPECT_EQ(result.code, CURLE_HTTP_RETURNED_ERROR);
  EXPECT_EQ(result.httpStatus, 401);
  EXPECT_FALSE(result.Usable());
  // A measured time is never negative; an unread one is -1, so this shows the time is filled in
  // for failed requests too.
  EXPECT_GE(result.totalTime, 0.0);

  body.clear();  // the retry after a refresh, on the same handle
  result = PerformJSONStateRequest(handle.get(), request, [&] { ++asked; return kToken; }, body);
  EXPECT_TRUE(result.Usable()) << curl_easy_strerror(result.code);
  EXPECT_EQ(result.httpStatus, 200);
  EXPECT_EQ(body, kMetadata);
  // Two requests, two calls: the token is neither cached between requests nor asked for twice
  // within one.
  EXPECT_EQ(asked, 2);
}

TEST_F(StateRequestTest, JSONRequestChecksCertificatesOfHttpsLinksAsTold) {
  // Same link and token both times; nothing tells the client about the test authority, so with
  // checks on the handshake fails, and with checks off the metadata request succeeds.
  for (bool verify : {true, false}) {
    CurlHandle handle = MakeCurlHandle();
    StateRequest request = State(nginx_->httpsUrl() + "/v4/media/1", true);
    request.verifyCertificate = verify;
    std::string body;
    const TransferResult result = PerformJSONStateRequest(handle.get(), request, [] { return kToken; }, body);
    EXPECT_EQ(result.code, verify ? CURLE_PEER_FAILED_VERIFICATION : CURLE_OK) << verify;
  }
}

// A path with the result expected of a header request, including a piece of text the collected
// headers must contain.
struct HeaderCase {
  const char* path;
  CURLcode expectCode;
  long expectStatus;
  const char* expectHeader;
};

TEST_F(StateRequestTest, HeaderRequestCollectsHeadersAndDoesNotFollowRedirects) {
  // The second case proves that redirects are left alone: a followed one would end with the page's
  // 200 and not with 302. The third shows that headers are kept even when the status makes the
  // request fail.
  const HeaderCase cases[] = {
      {"/page.html", CURLE_OK, 200, "Last-Modified: "},
      {"/moved", CURLE_OK, 302, "Location: "},
      {"/missing", CURLE_HTTP_RETURNED_ERROR, 404, "HTTP/1.1 404"},
  };
  // One handle serves the three cases and the request after them, so a failure must not spoil the
  // next use.
  CurlHandle handle = MakeCurlHandle();
  for (const HeaderCase& c : cases) {
    std::string headers;
    const TransferResult result = PerformHeaderStateRequest(handle.get(), State(nginx_->url() + c.path), headers);
    EXPECT_EQ(result.code, c.expectCode) << c.path;
    EXPECT_EQ(result.httpStatus, c.expectStatus) << c.path;
    EXPECT_NE(headers.find(c.expectHeader), std::string::npos) << c.path << "\n" << headers;
  }
  std::string headers;
  // Repeated because the file time belongs to the handle's last transfer, and the loop ended with
  // the missing page.
  ASSERT_EQ(PerformHeaderStateRequest(handle.get(), State(nginx_->url() + "/page.html"), headers).code, CURLE_OK);
  // libcurl gives -1 when the server sent no time, so a positive value shows that the request
  // asked for the file time and got it.
  long fileTime = -1;
  curl_easy_getinfo(handle.get(), CURLINFO_FILETIME, &fileTime);
  EXPECT_GT(fileTime, 0);
}

TEST_F(StateRequestTest, ProxyRefusingTheTunnelIsReportedWithItsConnectCode) {
  // Without credentials the proxy answers CONNECT with 407 and nginx is never reached, so the
  // reported status has to be the proxy's. With them the tunnel opens and the 200 is nginx's own.
  const std::pair<std::string, long> cases[] = {{"", 407}, {"stateuser:statepass", 200}};
  for (const auto& [credentials, expectStatus] : cases) {
    CurlHandle handle = MakeCurlHandle();
    StateRequest request = State(nginx_->httpsUrl() + "/page.html", true);
    request.verifyCertificate = false;
    request.proxyServer = "127.0.0.1";
    request.proxyPort = proxy_->port();
    request.proxyCredentials = credentials;
    std::string headers;
    // An https link makes the client open a tunnel; that is the only way here to get a status from
    // CONNECT.
    const TransferResult result = PerformHeaderStateRequest(handle.get(), request, headers);
    EXPECT_EQ(result.httpStatus, expectStatus) << credentials;
    EXPECT_EQ(result.Succeeded(), expectStatus == 200) << credentials;
  }
}

TEST_F(StateRequestTest, StateLogRecordsEachRequestWithoutSecrets) {
  CurlHandle handle = MakeCurlHandle();
  StateRequest request = State(nginx_->url() + "/v4/media/1");
  request.log = true;
  // Differs from the request's URL on purpose, so the log check below can tell the asset's address
  // from the one really asked.
  request.resourceURIText = "http://korvex.com/v4/media/1";
  std::string body;
  ASSERT_TRUE(PerformJSONStateRequest(handle.get(), request, [] { return kToken; }, body).Usable());
  std::string headers;
  StateRequest head = State(nginx_->url() + "/missing");
  head.log = true;
  // The result is not checked here; the request is made for its 404 record, which must follow the
  // first one into the same log.
  PerformHeaderStateRequest(handle.get(), head, headers);

  const std::string log = LogText("VCHTTPState.log");
  EXPECT_NE(log.find("Return Code: No error\nHTTP Response Code: 200\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Asset URI: http://korvex.com/v4/media/1\nState URI: " + request.url + "\n\n" + kMetadata +
                     "\n\n\n\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("HTTP Response Code: 404\n"), std::string::npos) << log;
  // The token was sent in the first request's header, so this proves the log leaves it out.
  EXPECT_EQ(log.find(kToken), std::string::npos) << log;
}

// A null handle must be reported as a failed start and not passed on to libcurl. It needs no
// server, hence the plain test without the fixture.
TEST(StateRequestWithoutHandleTest, FailsWithoutATransfer) {
  std::string text;
  EXPECT_EQ(PerformJSONStateRequest(nullptr, StateRequest{}, {}, text).code, CURLE_FAILED_INIT);
  EXPECT_EQ(PerformHeaderStateRequest(nullptr, StateRequest{}, text).code, CURLE_FAILED_INIT);
}

}  // namespace
}  // namespace transfertest
