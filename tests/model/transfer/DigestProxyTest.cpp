// Transfers through a real squid that asks for Digest authentication, as
// office proxies do: a content download (http, and https through CONNECT)
// and a JSON state request reach the server with the right credentials,
// are refused (407) with a wrong password, and the password never reaches
// a log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TransferTestSupport.h"
#include "transfer/ContentDownload.h"
#include "transfer/CurlHandle.h"
#include "transfer/StateRequests.h"
#include "vctest/SquidServer.h"

namespace transfertest {
namespace {

// Runs the same four cases, http or https crossed with the right or a wrong password, first as
// content downloads and then as JSON state requests. The certificate authority, nginx and squid
// are started once for the suite and shared by both tests, while each case builds its own request.
// The two kinds of request take the proxy differently: a download gets one resolved proxy, a state
// request gets separate server, port and credential fields. The logs are read once, after the loop
// over the cases.
const std::string kBody = "{\"through\":\"the office proxy\"}";

class DigestProxyTest : public TransferTest {
 protected:
  static void SetUpTestSuite() {
    authority_ = std::make_unique<vctest::TestCertificateAuthority>();
    nginx_ = StartNginxWithTLS(*authority_);
    nginx_->writeDocument("file.json", kBody);
    squid_ = std::make_unique<vctest::SquidServer>();
  }
  // Releases in the reverse order of setup, so the authority outlives the nginx that was started
  // with it.
  static void TearDownTestSuite() {
    squid_.reset();
    nginx_.reset();
    authority_.reset();
  }
  // Joins the two parts as `user:password`, the form both kinds of request take. The user is the
  // same in each case, so a refusal comes from the password alone.
  static std::string Credentials(const std::string& password) { return kOptions.user + ":" + password; }
  std::string Url(bool https) const { return (https ? nginx_->httpsUrl() : nginx_->url()) + "/file.json"; }

  // The tests take the user and password from these default options, while squid_ is constructed
  // without arguments. Both have to agree, or the cases with the right password would be refused.
  static inline const vctest::SquidServer::Options kOptions = vctest::SquidServer::Options();
  static std::unique_ptr<vctest::TestCertificateAuthority> authority_;
  static std::unique_ptr<vctest::NginxServer> nginx_;
  static std::unique_ptr<vctest::SquidServer> squid_;
};

std::unique_ptr<vctest::TestCertificateAuthority> DigestProxyTest::authority_;
std::unique_ptr<vctest::NginxServer> DigestProxyTest::nginx_;
std::unique_ptr<vctest::SquidServer> DigestProxyTest::squid_;

struct DigestCase {
  const char* name;
  bool https;
  bool rightPassword;
};

const DigestCase kCases[] = {
    {"http with the right password", false, true},
    {"https through CONNECT with the right password", true, true},
    {"http with a wrong password", false, false},
    {"https through CONNECT with a wrong password", true, false},
};

TEST_F(DigestProxyTest, AContentDownloadAuthenticatesWithDigest) {
  for (const DigestCase& c : kCases) {
    DownloadRequest request = Download(Url(c.https), c.https);
    // nginx's certificate comes from the suite's own authority, so with verification on, the https
    // case would fail even with the right password.
    request.settings.verifyCertificate = false;
    request.log = true;
    // The fields are filled by position: found, server, port, credentials.
    request.proxy = ResolvedProxy{true, "127.0.0.1", squid_->port(), Credentials(c.rightPassword ? kOptions.password : "wrong-pw-9")};
    const TransferResult result = PerformContentDownload(request);
    EXPECT_EQ(result.Succeeded(), c.rightPassword) << c.name << ": " << curl_easy_strerror(result.code);
    if (c.rightPassword) {
      EXPECT_EQ(Downloaded(), kBody) << c.name;
    }
  }
  const std::string log = LogText("VCHTTPDownload.log");
  EXPECT_NE(log.find("Digest"), std::string::npos) << "the proxy asked for Digest:\n" << log;
  EXPECT_EQ(log.find(kOptions.password), std::string::npos) << "the password never reaches the log";
  // The password of a refused attempt must stay out of the log as well.
  EXPECT_EQ(log.find("wrong-pw-9"), std::string::npos);
  // Squid writes the authenticated user as a field of its own, so the spaces around the name keep
  // it from matching inside a URL or a longer word.
  EXPECT_NE(squid_->accessLog().find(" " + kOptions.user + " "), std::string::npos)
      << "the proxy authenticated the user:\n" << squid_->accessLog();
}

TEST_F(DigestProxyTest, AStateRequestAuthenticatesWithDigest) {
  for (const DigestCase& c : kCases) {
    StateRequest request = State(Url(c.https), c.https);
    request.verifyCertificate = false;
    request.log = true;
    request.proxyServer = "127.0.0.1";
    request.proxyPort = squid_->port();
    request.proxyCredentials = Credentials(c.rightPassword ? kOptions.password : "wrong-pw-9");
    CurlHandle handle = MakeCurlHandle();
    std::string body;
    const TransferResult result = PerformJSONStateRequest(handle.get(), request, [] { return std::string("t"); }, body);
    EXPECT_EQ(result.Usable(), c.rightPassword) << c.name << ": " << curl_easy_strerror(result.code);
    if (c.rightPassword) {
      EXPECT_EQ(body, kBody) << c.name;
    } else {
      // Both schemes must report the proxy's refusal. For https the 407 answers the CONNECT,
      // before nginx is reached, and libcurl keeps that status apart from the response code of the
      // server.
      EXPECT_EQ(result.httpStatus, 407) << c.name;
    }
  }
  const std::string log = LogText("VCHTTPState.log");
  EXPECT_EQ(log.find(kOptions.password), std::string::npos) << "the password never reaches the log";
}

}  // namespace
}  // namespace transfertest
