// Finding the proxy of a scheme in a named-proxy list, and over the
// platform's proxy configuration from the environment.
#include <gtest/gtest.h>

#include <string>

#include "vctest/ScopedEnvironment.h"
#include "util/DetectSystemProxy.h"

using vctest::ScopedEnvironment;

namespace {

struct ProxyListCase {
  const char* name;
  std::string list;
  std::string scheme;
  bool found;
  std::string host;
  uint32 port;
};

class FindProxyInListTest : public ::testing::TestWithParam<ProxyListCase> {};

TEST_P(FindProxyInListTest, FindsHostAndPort) {
  const ProxyListCase& testCase = GetParam();
  std::string host = "stale";
  uint32 port = 77;
  EXPECT_EQ(FindProxyInList(testCase.list, testCase.scheme, host, port), testCase.found);
  EXPECT_EQ(host, testCase.host);
  EXPECT_EQ(port, testCase.port);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindProxyInListTest,
    ::testing::Values(
        ProxyListCase{"PerSchemeHTTP", "http=proxy.example:8080;https=proxy.example:8443", "http", true,
                      "http://proxy.example", 8080},
        ProxyListCase{"PerSchemeHTTPS", "http=proxy.example:8080;https=proxy.example:8443", "https", true,
                      "https://proxy.example", 8443},
        ProxyListCase{"BareHostForNoScheme", "proxy.example:8080", "http", false, "", 0},
        ProxyListCase{"HTTPSFirstHidesHTTP", "https=proxy.example:8443;http=other:1", "http", false, "", 0},
        ProxyListCase{"TrailingColonIsNoPort", "http=proxy.example:", "http", true, "http://proxy.example", 0},
        ProxyListCase{"NoPortKeepsWholeEntry", "http=proxy.example", "http", true, "http://proxy.example", 0},
        ProxyListCase{"PortTooLongForThirtyTwoBits", "http=proxy.example:99999999999", "http", true,
                      "http://proxy.example", 0},
        ProxyListCase{"LargestSignedPort", "http=h:2147483647", "http", true, "http://h", 2147483647},
        ProxyListCase{"JustPastLargestSignedPort", "http=h:2147483648", "http", true, "http://h", 0},
        ProxyListCase{"DigitsThenText", "http=h:80abc", "http", true, "http://h", 80},
        ProxyListCase{"EntryEndsAtTab", "http=h:3128\thttps=x:1", "http", true, "http://h", 3128},
        ProxyListCase{"EntryEndsAtBlank", "http=h:3128 https=x:1", "https", true, "https://x", 1},
        ProxyListCase{"EmptyEntryIsNothing", "http= h:3128", "http", false, "", 0},
        ProxyListCase{"EntryWithOwnScheme", "http=http://h:3128", "http", true, "http://h", 3128},
        ProxyListCase{"EntryWithSchemeNoPort", "https=https://h", "https", true, "https://h", 0},
        ProxyListCase{"WordThenColon", "http://h:3128", "http", true, "http://h", 3128},
        ProxyListCase{"WordAtEnd", "xhttp", "http", false, "", 0},
        ProxyListCase{"WordFollowedByOther", "httpx=h:1", "http", false, "", 0},
        ProxyListCase{"IPv6Literal", "http=[::1]:3128", "http", true, "http://[::1]", 3128},
        ProxyListCase{"IPv6LiteralWithoutPort", "http=[::1]:", "http", true, "http://[::1]", 0},
        ProxyListCase{"EmptyList", "", "http", false, "", 0},
        ProxyListCase{"EmptyWord", "http=h:1", "", false, "", 0}),
    [](const ::testing::TestParamInfo<ProxyListCase>& info) { return std::string(info.param.name); });

// The environment variables that the platform layer reads.
class DetectSystemProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"})
      environment_.Unset(name);
  }
  ScopedEnvironment environment_;
};

TEST_F(DetectSystemProxyTest, NoProxyConfiguredFindsNothing) {
  std::string host;
  uint32 port = 5;
  EXPECT_FALSE(DetectSystemProxy("http", host, port));
  EXPECT_EQ(host, "");
  EXPECT_EQ(port, 0u);
}

TEST_F(DetectSystemProxyTest, EachSchemeFindsItsOwnProxy) {
  environment_.Set("http_proxy", "http://user:secret@proxy.example:3128/");
  environment_.Set("https_proxy", "secure.example:3129");
  std::string host;
  uint32 port = 0;
  ASSERT_TRUE(DetectSystemProxy("http", host, port));
  EXPECT_EQ(host, "http://proxy.example");
  EXPECT_EQ(port, 3128u);
  ASSERT_TRUE(DetectSystemProxy("https", host, port));
  EXPECT_EQ(host, "https://secure.example");
  EXPECT_EQ(port, 3129u);
}

TEST_F(DetectSystemProxyTest, OnlyHTTPSConfigured) {
  environment_.Set("HTTPS_PROXY", "secure.example:3129");
  std::string host;
  uint32 port = 0;
  EXPECT_FALSE(DetectSystemProxy("http", host, port));
  EXPECT_TRUE(DetectSystemProxy("https", host, port));
}

}  // namespace
