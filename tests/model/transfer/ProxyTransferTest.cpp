// Transfers through a real tinyproxy: plain http, https through CONNECT,
// basic authentication, and a system proxy written with "https://".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IDThreading.h"
#include "TransferTestSupport.h"
#include "transfer/CurlShare.h"
#include "transfer/ContentDownload.h"
#include "transfer/DownloadURLRequest.h"
#include "transfer/ProxyResolution.h"
#include "util/DetectSystemProxy.h"
#include "vctest/TinyproxyServer.h"

namespace transfertest {
namespace {

const std::string kBody = "through the proxy\n";
const vctest::TinyproxyServer::BasicAuth kProxyAccount{"proxyuser", "Pr0xy-Secret"};

// Runs one TLS-capable nginx behind two proxies, one open and one that demands the account above.
// They are shared by the tests of the suite, so the proxy logs carry over from test to test, and a
// test that looks for its own traffic has to compare against a snapshot taken before.
class ProxyTransferTest : public TransferTest {
 protected:
  static void SetUpTestSuite() {
    // Created before nginx, which is started with it; the teardown releases everything in the
    // reverse order.
    authority_ = std::make_unique<vctest::TestCertificateAuthority>();
    nginx_ = StartNginxWithTLS(*authority_);
    nginx_->writeDocument("file.bin", kBody);
    openProxy_ = std::make_unique<vctest::TinyproxyServer>();
    vctest::TinyproxyServer::Options guarded;
    guarded.basicAuth = kProxyAccount;
    guardedProxy_ = std::make_unique<vctest::TinyproxyServer>(guarded);
  }
  static void TearDownTestSuite() {
    guardedProxy_.reset();
    openProxy_.reset();
    nginx_.reset();
    authority_.reset();
  }

  // A request of the link's scheme to nginx through `proxy`.
  DownloadRequest Through(const vctest::TinyproxyServer& proxy, bool httpsLink, const std::string& credentials) {
    DownloadRequest request = Download((httpsLink ? nginx_->httpsUrl() : nginx_->url()) + "/file.bin", httpsLink);
    // Certificate checks are off so that a failure here points at the proxy path and not at trust
    // in the test authority.
    request.settings.verifyCertificate = false;
    // The proxy is filled in by hand, bypassing detection and settings. An empty credentials
    // string stands for a proxy used without an account.
    request.proxy = ResolvedProxy{true, "127.0.0.1", proxy.port(), credentials};
    return request;
  }

  static std::unique_ptr<vctest::TestCertificateAuthority> authority_;
  static std::unique_ptr<vctest::NginxServer> nginx_;
  static std::unique_ptr<vctest::TinyproxyServer> openProxy_;
  static std::unique_ptr<vctest::TinyproxyServer> guardedProxy_;
};

std::unique_ptr<vctest::TestCertificateAuthority> ProxyTransferTest::authority_;
std::unique_ptr<vctest::NginxServer> ProxyTransferTest::nginx_;
std::unique_ptr<vctest::TinyproxyServer> ProxyTransferTest::openProxy_;
std::unique_ptr<vctest::TinyproxyServer> ProxyTransferTest::guardedProxy_;

// One combination of proxy, link scheme and credentials, with the outcome expected of both a
// content download and a download-URL request.
struct ProxyCase {
  const char* name;
  bool guarded;
  bool httpsLink;
  bool withCredentials;
  bool expectSuccess;
  long expectStatus;  // of a download-URL request: the server's, or the proxy's refusal
};

TEST_F(ProxyTransferTest, ReachesTheServerThroughTheProxyWhenAllowed) {
  // The open proxy is tried without credentials only; the guarded one with and without them, for
  // both schemes. Only the two cases without credentials at the guarded proxy may fail.
  const ProxyCase cases[] = {
      {"http through an open proxy", false, false, false, true, 200},
      {"https through CONNECT", false, true, false, true, 200},
      {"http through a guarded proxy with credentials", true, false, true, true, 200},
      {"https through a guarded proxy with credentials", true, true, true, true, 200},
      {"http through a guarded proxy without credentials", true, false, false, false, 407},
      {"https through a guarded proxy without credentials", true, true, false, false, 407},
  };
  for (const ProxyCase& c : cases) {
    const vctest::TinyproxyServer& proxy = c.guarded ? *guardedProxy_ : *openProxy_;
    const std::string credentials = c.withCredentials ? kProxyAccount.user + ":" + kProxyAccount.password : "";
    // Taken before the transfer so that growth of the log proves the proxy was involved. Without
    // this check a transfer that went direct to nginx would pass the success cases unnoticed.
    const std::string before = proxy.log();
    const TransferResult download = PerformContentDownload(Through(proxy, c.httpsLink, credentials));
    EXPECT_EQ(download.Succeeded(), c.expectSuccess) << c.name << ": " << curl_easy_strerror(download.code);
    // A refused download must leave no content behind, not even the proxy's error page.
    EXPECT_EQ(Downloaded(), c.expectSuccess ? kBody : "") << c.name;
    EXPECT_GT(proxy.log().size(), before.size()) << c.name << ": the proxy saw nothing";

    std::string body;
    // The same route again with the other request kind, whose HTTP status is checked. For https
    // the 407 is the proxy's answer to CONNECT, as no tunnel to nginx exists at that point; for
    // plain http it is the answer to the request itself.
    const TransferResult request = PerformDownloadURLRequest(Through(proxy, c.httpsLink, credentials), body);
    EXPECT_EQ(request.httpStatus, c.expectStatus) << c.name;
  }
}

TEST_F(ProxyTransferTest, LogShowsTheProxyWithThePasswordMasked) {
  // An https link, so the credentials go out with the CONNECT request, and that header too has to
  // be masked in the log.
  DownloadRequest request = Through(*guardedProxy_, true, kProxyAccount.user + ":" + kProxyAccount.password);
  request.log = true;
  ASSERT_EQ(PerformContentDownload(request).code, CURLE_OK);
  const std::string log = LogText("VCHTTPDownload.log");
  for (const std::string& line :
       {std::string("USING PROXY\n"), std::string("Set proxy server: 0\n"), std::string("Set proxy port: 0\n"),
        std::string("Set proxy credentials: 0\n"), std::string("Proxy server: 127.0.0.1\n"),
        "Proxy port: " + std::to_string(guardedProxy_->port()) + "\n",
        std::string("Proxy credentials: proxyuser:********\n"), std::string("Proxy-Authorization: Basic ********")}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // The masked lines above do not rule out a second, unmasked copy elsewhere, so the whole log is
  // searched for the password.
  EXPECT_EQ(log.find(kProxyAccount.password), std::string::npos) << log;
  // Nor its Basic encoding.
  EXPECT_EQ(log.find("cHJveHl1c2VyOlByMHh5LVNlY3JldA"), std::string::npos) << log;
}

TEST_F(ProxyTransferTest, SystemProxyWrittenWithHttpsSchemeIsReachedOverPlainHTTP) {
  // The value names the https scheme although this proxy speaks plain HTTP. The resolved server
  // must come out without the scheme, or the client would try a TLS handshake with the proxy.
  environment_.Set("https_proxy", "https://127.0.0.1:" + std::to_string(openProxy_->port()));
  ProxySettings settings;  // auto-detect on; configured credentials must not be used
  settings.userID = "configured";
  settings.password = "ignored";
  DownloadRequest request = Download(nginx_->httpsUrl() + "/file.bin", true);
  request.settings.verifyCertificate = false;
  // The real detector reads the variable set above, so this test covers the path from the
  // environment to the finished transfer.
  request.proxy = ResolveProxyFromSettings(settings, true, DetectSystemProxy);
  ASSERT_TRUE(request.proxy.found);
  EXPECT_EQ(request.proxy.server, "127.0.0.1");
  EXPECT_EQ(request.proxy.port, openProxy_->port());
  EXPECT_EQ(request.proxy.credentials, "");

  const std::string before = openProxy_->log();
  const TransferResult result = PerformContentDownload(request);
  EXPECT_EQ(result.code, CURLE_OK) << curl_easy_strerror(result.code);
  EXPECT_EQ(Downloaded(), kBody);
  // The search starts at the old length of the log, so a CONNECT left by an earlier test cannot
  // satisfy it. A readable CONNECT line also shows that the proxy was addressed without TLS.
  EXPECT_NE(openProxy_->log().find("CONNECT", before.size()), std::string::npos) << openProxy_->log();
}

TEST_F(ProxyTransferTest, EnvironmentProxyIsNotUsedWhenNoneIsResolved) {
  // Auto-detection off and no configured proxy: the transfer goes direct,
  // whatever the environment names (here a proxy that would be seen using it).
  environment_.Set("http_proxy", "http://127.0.0.1:" + std::to_string(openProxy_->port()));
  // Both spellings are set because libcurl itself reads only the lower-case http_proxy, while
  // other code may look at either.
  environment_.Set("HTTP_PROXY", "http://127.0.0.1:" + std::to_string(openProxy_->port()));
  ProxySettings settings;
  settings.autoDetect = false;
  DownloadRequest request = Download(nginx_->url() + "/file.bin", false);
  // The detector is passed but must not decide anything, since auto-detection is off; with no
  // configured server the result is "not found".
  request.proxy = ResolveProxyFromSettings(settings, false, DetectSystemProxy);
  ASSERT_FALSE(request.proxy.found);
  const std::string before = openProxy_->log();
  const TransferResult result = PerformContentDownload(request);
  EXPECT_EQ(result.code, CURLE_OK) << curl_easy_strerror(result.code);
  EXPECT_EQ(Downloaded(), kBody);
  // The requested file name would appear in the new part of the log if libcurl had picked up the
  // environment's proxy by itself.
  EXPECT_EQ(openProxy_->log().find("file.bin", before.size()), std::string::npos) << "went through the proxy";
}

// The main thread keeps its transfer handles between transfers: a transfer
// through a guarded proxy with its credentials leaves nothing on the handle
// for the next ones. The same proxy asked without credentials refuses (the
// earlier credentials would answer its challenge), and a transfer that
// resolves no proxy goes direct.
TEST_F(ProxyTransferTest, AKeptHandleCarriesNoProxyOrProxyCredentialsToTheNextTransfer) {
  // The test's thread is the process's main thread, as a host session would
  // name it.
  IDThreading::SetMainThread();
  // Without this the test could pass for the wrong reason: on another thread there might be no
  // kept handle to carry anything over.
  ASSERT_TRUE(IDThreading::IsMainThread()) << "the kept handles serve the main thread";
  const std::string credentials = kProxyAccount.user + ":" + kProxyAccount.password;
  // Puts the proxy and its credentials to use first; the transfers below must not inherit either.
  ASSERT_EQ(PerformContentDownload(Through(*guardedProxy_, false, credentials)).code, CURLE_OK);

  // Same proxy and link as before, only the credentials are missing, so a success could come only
  // from leftovers.
  DownloadRequest without = Through(*guardedProxy_, false, "");
  without.log = true;
  EXPECT_FALSE(PerformContentDownload(without).Succeeded());
  EXPECT_EQ(Downloaded(), "");
  std::string body;
  EXPECT_EQ(PerformDownloadURLRequest(Through(*guardedProxy_, false, ""), body).httpStatus, 407);
  const std::string log = LogText("VCHTTPDownload.log");
  // Logging was switched on for the refused download, so a leftover credential header sent with it
  // would show up here.
  EXPECT_EQ(log.find("Proxy-Authorization"), std::string::npos) << log;

  // Snapshot for the direct transfer: the guarded proxy already logged this file name during the
  // earlier requests, so only text added from here on counts.
  const std::string before = guardedProxy_->log();
  const TransferResult direct = PerformContentDownload(Download(nginx_->url() + "/file.bin", false));
  EXPECT_EQ(direct.code, CURLE_OK) << curl_easy_strerror(direct.code);
  EXPECT_EQ(Downloaded(), kBody);
  EXPECT_EQ(guardedProxy_->log().find("file.bin", before.size()), std::string::npos) << "went through the proxy";
  // Comes last, after the final transfer on the main thread.
  CurlShare::EndMainThreadShare();
}

}  // namespace
}  // namespace transfertest
