// The pure parts of vchost signin, compiled from vchost's own sources: the
// PKCE secrets, the listener's request parser, where the authorization
// request and the client's credentials may go.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>
#include <string>

#include "signin/AuthorizationCodeExchange.h"
#include "signin/AuthorizeEndpoint.h"
#include "signin/LoopbackRedirectListener.h"
#include "signin/PkceSecrets.h"

namespace {

using vchost_app::AuthorizeEndpointSetting;

// True for an empty text as well, so the caller has to check the length too. The padding sign = is
// refused.
bool IsBase64Url(const std::string& text) {
  return text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos;
}

TEST(PkceSecretsTest, ChallengeIsS256OfTheVerifier) {
  // RFC 7636, appendix B.
  EXPECT_EQ(vchost_app::S256Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  // The fixed pair pins the algorithm; this part shows that MakePkceSecrets pairs its verifier
  // with the same function's result.
  const auto secrets = vchost_app::MakePkceSecrets();
  ASSERT_TRUE(secrets.has_value());
  EXPECT_EQ(secrets->challenge, vchost_app::S256Challenge(secrets->verifier));
}

TEST(PkceSecretsTest, VerifierAndStateAreLongFreshBase64Url) {
  // Shared by verifiers and states, so the 50 rounds must give 100 different strings, and a state
  // equal to some verifier fails too.
  std::set<std::string> seen;
  for (int round = 0; round < 50; ++round) {
    const auto secrets = vchost_app::MakePkceSecrets();
    ASSERT_TRUE(secrets.has_value());
    // RFC 7636 allows a verifier of 43 to 128 characters.
    EXPECT_GE(secrets->verifier.size(), 43u);
    EXPECT_LE(secrets->verifier.size(), 128u);
    EXPECT_TRUE(IsBase64Url(secrets->verifier)) << secrets->verifier;
    // A base64url character carries 6 bits: 22 characters give 132 and pass, 21 give 126 and fail.
    EXPECT_GE(secrets->state.size() * 6, 128u) << "at least 128 bits of state";
    EXPECT_TRUE(IsBase64Url(secrets->state)) << secrets->state;
    EXPECT_TRUE(seen.insert(secrets->verifier).second);
    EXPECT_TRUE(seen.insert(secrets->state).second);
  }
}

TEST(LoopbackRedirectListenerTest, ParsesRequestLinesAndQueries) {
  struct Case {
    const char* head;
    bool parsed;
    const char* method;
    const char* path;
    std::map<std::string, std::string> query;
  };
  // In an accepted query %2B becomes a plus and a plain plus a space, and the first of two equal
  // names wins. Refused are broken or cut-off percent escapes, a target with scheme and host, and
  // a request line without its version or its method.
  const Case cases[] = {
      {"GET /callback?code=a%2Bb&state=s+t HTTP/1.1\r\nHost: x\r\n\r\n", true, "GET", "/callback",
       {{"code", "a+b"}, {"state", "s t"}}},
      {"GET /callback?state=1&state=2&flag HTTP/1.1\r\n\r\n", true, "GET", "/callback", {{"state", "1"}, {"flag", ""}}},
      {"POST /callback HTTP/1.0\r\n\r\n", true, "POST", "/callback", {}},
      {"GET /callback?code=%zz HTTP/1.1\r\n\r\n", false, "", "", {}},
      {"GET /callback?code=%4 HTTP/1.1\r\n\r\n", false, "", "", {}},
      {"GET http://evil/callback HTTP/1.1\r\n\r\n", false, "", "", {}},
      {"GET /callback\r\n\r\n", false, "", "", {}},
      {" /callback HTTP/1.1\r\n\r\n", false, "", "", {}},
      {"", false, "", "", {}},
  };
  for (const Case& item : cases) {
    vchost_app::RedirectRequest request;
    EXPECT_EQ(vchost_app::LoopbackRedirectListener::ParseRequest(item.head, request), item.parsed) << item.head;
    // What a refused request leaves in `request` is not checked; the method and path in those rows
    // are fillers.
    if (!item.parsed) continue;
    EXPECT_EQ(request.method, item.method) << item.head;
    EXPECT_EQ(request.path, item.path) << item.head;
    EXPECT_EQ(request.query, item.query) << item.head;
  }
}

// The kernel's table of listening sockets names the address bound: 127.0.0.1
// ("0100007F" in /proc/net/tcp), never 0.0.0.0.
TEST(LoopbackRedirectListenerTest, ListensOnLoopbackOnly) {
  vchost_app::LoopbackRedirectListener listener;
  std::string why;
  ASSERT_TRUE(listener.Open(why)) << why;
  ASSERT_GT(listener.Port(), 0);
  char port[8];
  // Written as the table writes it, in four upper-case hex digits: port 8080 becomes :1F90.
  std::snprintf(port, sizeof port, ":%04X", listener.Port());
  std::ifstream table("/proc/net/tcp");
  if (!table) GTEST_SKIP() << "no /proc/net/tcp";
  std::string line;
  std::vector<std::string> addresses;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    // 0A is the listening state. The table's heading line has no such state and drops out. The
    // size test keeps size() - 5 from wrapping below zero; 5 is the colon and four digits.
    if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == port) addresses.push_back(local);
  }
  // Equality with a one-entry list also fails when the port listens on a second IPv4 address.
  EXPECT_EQ(addresses, (std::vector<std::string>{std::string("0100007F") + port}));
}

TEST(AuthorizationCodeExchangeTest, CredentialScopeIsTheAccountsOrigin) {
  struct Case {
    const char* account;
    const char* url;
    bool admitted;
  };
  // Scheme, host and port count, the path does not: host case is ignored and 443 equals the https
  // default. An https account refuses http, while the http account admits https on its own port. A
  // host that merely begins with the account's, or an account address inside a query, is refused.
  const Case cases[] = {
      {"https://dam.example.com/", "https://dam.example.com/v6/authentication/oauth2/token", true},
      {"https://dam.example.com/", "https://DAM.example.com:443/other", true},
      {"https://dam.example.com/", "http://dam.example.com/v6/authentication/oauth2/token", false},
      {"http://127.0.0.1:8080/", "https://127.0.0.1:8080/token", true},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8081/token", false},
      {"https://dam.example.com/", "https://dam.example.com.evil.example/token", false},
      {"https://dam.example.com/", "https://evil.example/?https://dam.example.com/", false},
      {"https://dam.example.com/", "ftp://dam.example.com/token", false},
      {"not a url", "https://dam.example.com/", false},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(vchost_app::InCredentialScope(item.account, item.url), item.admitted) << item.account << " " << item.url;
  }
  EXPECT_EQ(vchost_app::TokenURL("https://dam.example.com/"), "https://dam.example.com/v6/authentication/oauth2/token");
}

TEST(AuthorizeEndpointTest, SettingAndAccountDecideTheEndpoint) {
  struct Case {
    const char* account;
    const char* setting;
    const char* endpoint;  // nullptr: refused
  };
  // The first two rows build the endpoint from the account. An https setting may name another
  // host; plain http passes for the loopback account and address but not for the https account.
  // Other schemes, a space and a relative path are refused.
  const Case cases[] = {
      {"https://dam.example.com/", "", "https://dam.example.com/v6/authentication/oauth2/authorize"},
      {"http://127.0.0.1:9/", "", "http://127.0.0.1:9/v6/authentication/oauth2/authorize"},
      {"https://dam.example.com/", "https://login.example.com/authorize", "https://login.example.com/authorize"},
      {"http://127.0.0.1:9/", "http://127.0.0.1:10/authorize", "http://127.0.0.1:10/authorize"},
      {"https://dam.example.com/", "http://login.example.com/authorize", nullptr},
      {"https://dam.example.com/", "javascript:alert(1)", nullptr},
      {"https://dam.example.com/", "file:///etc/passwd", nullptr},
      {"https://dam.example.com/", "https://login.example.com/a b", nullptr},
      {"https://dam.example.com/", "/relative", nullptr},
  };
  for (const Case& item : cases) {
    std::string why;
    const auto endpoint = vchost_app::AuthorizeEndpoint(item.account, AuthorizeEndpointSetting{item.setting, 3}, why);
    if (item.endpoint == nullptr) {
      EXPECT_FALSE(endpoint.has_value()) << item.setting;
      // A refusal has to fill `why`.
      EXPECT_FALSE(why.empty()) << item.setting;
    } else {
      // Stops the test before an empty optional would be dereferenced.
      ASSERT_TRUE(endpoint.has_value()) << item.setting << ": " << why;
      EXPECT_EQ(*endpoint, item.endpoint);
    }
  }
}

}  // namespace
