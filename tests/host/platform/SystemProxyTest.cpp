#include "platform/SystemProxy.h"

#include <gtest/gtest.h>

#include <map>

#include "util/DetectSystemProxy.h"
#include "vctest/ScopedEnvironment.h"

using vctest::ScopedEnvironment;

namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Sets exactly the given proxy variables and clears the others.
void SetProxyVariables(ScopedEnvironment& environment, const std::map<std::string, std::string>& values) {
  environment.ClearProxyVariables();
  for (const auto& [name, value] : values) {
    environment.Set(name, value);
  }
}

struct ProxyCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::string proxy_list;
  std::string bypass_list;
};

const ProxyCase kProxyCases[] = {
    {"nothing set", {}, "", ""},
    {"http URL with slash", {{"http_proxy", "http://proxy.test:3128/"}}, "http=proxy.test:3128", ""},
    {"bare host and port", {{"https_proxy", "proxy.test:3129"}}, "https=proxy.test:3129", ""},
    {"both schemes, http first",
     {{"https_proxy", "http://secure.test:3129"}, {"http_proxy", "http://plain.test:3128"}},
     "http=plain.test:3128;https=secure.test:3129",
     ""},
    {"user info dropped", {{"http_proxy", "http://user:pa%3Bss@proxy.test:3128"}}, "http=proxy.test:3128", ""},
    {"user info with @ in password", {{"http_proxy", "http://user:p@ss@proxy.test:3128"}}, "http=proxy.test:3128", ""},
    {"path and query dropped", {{"http_proxy", "http://proxy.test:3128/some/path?x=1#f"}}, "http=proxy.test:3128", ""},
    {"proxy URL scheme dropped", {{"https_proxy", "https://secure.test:443"}}, "https=secure.test:443", ""},
    {"socks scheme dropped", {{"http_proxy", "socks5h://socks.test:1080"}}, "http=socks.test:1080", ""},
    {"no port keeps none", {{"http_proxy", "http://proxy.test"}}, "http=proxy.test", ""},
    {"bare host keeps none", {{"https_proxy", "proxy.test/"}}, "https=proxy.test", ""},
    {"lower case wins", {{"http_proxy", "lower.test:1"}, {"HTTP_PROXY", "upper.test:2"}}, "http=lower.test:1", ""},
    {"upper case alone", {{"HTTPS_PROXY", "upper.test:2"}}, "https=upper.test:2", ""},
    {"empty lower case yields to upper", {{"http_proxy", ""}, {"HTTP_PROXY", "upper.test:2"}}, "http=upper.test:2", ""},
    {"surrounding blanks trimmed", {{"http_proxy", "  proxy.test:3128 \n"}}, "http=proxy.test:3128", ""},
    {"IPv6 with port", {{"http_proxy", "http://[::1]:3128/"}}, "http=[::1]:3128", ""},
    {"IPv6 without port", {{"https_proxy", "http://[fe80::1]"}}, "https=[fe80::1]:", ""},
    {"IPv4 address", {{"http_proxy", "127.0.0.1:8080"}}, "http=127.0.0.1:8080", ""},
    {"http host containing https", {{"http_proxy", "https-gw.test:8080"}, {"https_proxy", "s.test:8443"}},
     "http=HTTPS-GW.TEST:8080;https=s.test:8443", ""},
    {"non-numeric port ignored", {{"http_proxy", "http://proxy.test:abc"}}, "", ""},
    {"port zero ignored", {{"http_proxy", "proxy.test:0"}}, "", ""},
    {"port too large ignored", {{"http_proxy", "proxy.test:65536"}}, "", ""},
    {"empty port ignored", {{"http_proxy", "proxy.test:"}}, "", ""},
    {"list separator in host ignored", {{"http_proxy", "http://a;https=evil.test:1"}}, "", ""},
    {"blank in host ignored", {{"http_proxy", "http://a b:1"}}, "", ""},
    {"non-ASCII host ignored", {{"http_proxy", "http://pr\xc3\xb6xy.test:1"}}, "", ""},
    {"unclosed IPv6 ignored", {{"http_proxy", "http://[::1:3128"}}, "", ""},
    {"bad one does not hide good one", {{"http_proxy", "x:bad"}, {"https_proxy", "s.test:1"}}, "https=s.test:1", ""},
    {"no_proxy becomes bypass list",
     {{"no_proxy", "localhost, .example.test,127.0.0.1 ,,[::1]"}},
     "",
     "localhost;.example.test;127.0.0.1;[::1]"},
    {"NO_PROXY alone", {{"NO_PROXY", "*"}}, "", "*"},
    {"no_proxy wins over NO_PROXY", {{"no_proxy", "a.test"}, {"NO_PROXY", "b.test"}}, "", "a.test"},
    {"bypass entry with separator dropped", {{"no_proxy", "a.test;b.test,c.test"}}, "", "c.test"},
    {"proxy and bypass together",
     {{"http_proxy", "proxy.test:3128"}, {"no_proxy", "intranet.test"}},
     "http=proxy.test:3128",
     "intranet.test"},
};

TEST(SystemProxyTest, PresentsEnvironmentAsNamedProxyList) {
  for (const auto& proxy_case : kProxyCases) {
    ScopedEnvironment environment;
    SetProxyVariables(environment, proxy_case.variables);
    vcplatform::ProxyConfiguration configuration;
    configuration.proxyList = u"stale";
    ASSERT_TRUE(vcplatform::GetDefaultProxyConfiguration(configuration)) << proxy_case.name;
    EXPECT_EQ(Narrow(configuration.proxyList), proxy_case.proxy_list) << proxy_case.name;
    EXPECT_EQ(Narrow(configuration.bypassList), proxy_case.bypass_list) << proxy_case.name;
    EXPECT_EQ(configuration.accessType, proxy_case.proxy_list.empty() ? vcplatform::kProxyAccessTypeNoProxy
                                                                      : vcplatform::kProxyAccessTypeNamedProxy)
        << proxy_case.name;
  }
}

// What the connector makes of the list: host and port, or nullopt for none.
struct ReadProxy {
  std::string host;
  uint32 port = 0;
  friend bool operator==(const ReadProxy&, const ReadProxy&) = default;
};

std::optional<ReadProxy> ReadByConnector(const std::string& word) {
  ReadProxy proxy;
  if (!DetectSystemProxy(word, proxy.host, proxy.port)) {
    return std::nullopt;
  }
  return proxy;
}

struct ReadBackCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::optional<ReadProxy> http;
  std::optional<ReadProxy> https;
};

TEST(SystemProxyTest, ListReadsBackAsIntendedPerScheme) {
  const ReadBackCase cases[] = {
      {"both", {{"http_proxy", "http://a.test:3128"}, {"https_proxy", "b.test:3129"}},
       ReadProxy{"http://a.test", 3128}, ReadProxy{"https://b.test", 3129}},
      {"https alone is not taken for http", {{"https_proxy", "b.test:3129"}}, std::nullopt,
       ReadProxy{"https://b.test", 3129}},
      {"no port", {{"http_proxy", "a.test"}}, ReadProxy{"http://a.test", 0}, std::nullopt},
      {"IPv6 with port", {{"https_proxy", "[::1]:8443"}}, std::nullopt, ReadProxy{"https://[::1]", 8443}},
      {"IPv6 without port", {{"http_proxy", "[fe80::1]"}}, ReadProxy{"http://[fe80::1]", 0}, std::nullopt},
      {"http host containing https", {{"http_proxy", "https.test:1"}, {"https_proxy", "s.test:2"}},
       ReadProxy{"http://HTTPS.TEST", 1}, ReadProxy{"https://s.test", 2}},
  };
  for (const auto& read_back : cases) {
    ScopedEnvironment environment;
    SetProxyVariables(environment, read_back.variables);
    EXPECT_EQ(ReadByConnector("http"), read_back.http) << read_back.name;
    EXPECT_EQ(ReadByConnector("https"), read_back.https) << read_back.name;
  }
}

}  // namespace
