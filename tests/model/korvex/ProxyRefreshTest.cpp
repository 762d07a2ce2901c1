// The token refresh through a real proxy (tinyproxy): plain http, https
// through CONNECT, and a proxy that requires basic authentication.
#include <gtest/gtest.h>

#include <string>

#include "TokenTestSupport.h"
#include "links/TokenFunctions.h"
#include "vctest/TinyproxyServer.h"

namespace tokens_test {
namespace {

// What the proxy demands and what the packet carries are separate fields, so a case can pair a
// demanding proxy with empty credentials.
struct ProxyCase {
  const char* name;
  bool https;
  bool proxyNeedsAuthentication;
  std::string credentials;  // what the packet carries
  bool renewed;
  const char* proxyLogLine;  // what the proxy must have seen
};

class ProxyRefreshTest : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(ProxyRefreshTest, RefreshGoesThroughTheProxy) {
  const ProxyCase& c = GetParam();
  vctest::TinyproxyServer::Options options;
  if (c.proxyNeedsAuthentication) options.basicAuth = vctest::TinyproxyServer::BasicAuth{"proxyuser", "proxy-pw-1"};
  vctest::TinyproxyServer proxy(options);
  RunningSimulator sim;
  const korvex_sim::TokenPair tokens = sim.simulator().IssueTokens();
  // The store gets the pair the simulator has just issued, so a failed renewal can only come from
  // the way through the proxy.
  ResetTokenStore(tokens.accessToken, tokens.refreshToken);

  HTTPLinkResourceStatePacket packet =
      MakePacket(c.https ? sim.HttpsAccountURL() : sim.HttpAccountURL(), /*verifyCertificate=*/false);
  packet.proxyServer = "127.0.0.1";
  packet.proxyPort = proxy.port();
  packet.proxyCredentials = c.credentials;

  EXPECT_EQ(RenewAfterRejection(packet), c.renewed);
  // A refused case must leave the simulator without a refresh request, and the proxy log checked
  // next must still show the attempt. Together they prove that the proxy stopped the request, not
  // an earlier failure.
  EXPECT_EQ(sim.RefreshRequestCount(), c.renewed ? 1 : 0);
  EXPECT_NE(proxy.log().find(c.proxyLogLine), std::string::npos) << proxy.log();
}

// For plain http the proxy is sent the POST itself with the full URL, for https it first sees a
// CONNECT to host and port. The expected log texts stop before the port, which differs from run to
// run.
INSTANTIATE_TEST_SUITE_P(
    Proxies, ProxyRefreshTest,
    ::testing::Values(ProxyCase{"HttpThroughProxy", false, false, "", true, "POST http://127.0.0.1:"},
                      ProxyCase{"HttpsThroughConnect", true, false, "", true, "CONNECT 127.0.0.1:"},
                      ProxyCase{"AuthenticatingProxyWithCredentials", false, true, "proxyuser:proxy-pw-1", true,
                                "POST http://127.0.0.1:"},
                      ProxyCase{"AuthenticatingProxyWithoutCredentials", false, true, "", false, "POST http://127.0.0.1:"},
                      ProxyCase{"AuthenticatingProxyRefusesConnectWithoutCredentials", true, true, "", false,
                                "CONNECT 127.0.0.1:"}),
    [](const ::testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tokens_test
