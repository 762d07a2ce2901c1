// Which URLs receive the service's credentials: the account's host and port,
// or the service domain; never plain http for an https account; and never a
// host that only mentions the service somewhere else in the URL.
#include <gtest/gtest.h>

#include <string>

#include "transfer/CredentialScope.h"

namespace {

// A table drives one loop: each row builds a scope from its account URL and a fixed service
// domain, then compares the verdict on the request URL with the expected one. Two further tests
// vary the constructor's second argument instead: once it is empty, once it is left out so that
// the domain set by the build applies. Each row gets a scope of its own and nothing carries over,
// so the order of the rows does not matter. The row's name and URL go into the failure message.
struct ScopeCase {
  const char* name;
  std::string accountURL;
  std::string url;
  bool admitted;
};

// No port is written here, so the rows with an explicit port depend on 443 being taken as the
// https default: `:443` is the same origin, `:8443` is not.
const std::string kAccount = "https://acct.example.net/";

TEST(CredentialScopeTest, AdmitsOnlyTheAccountOriginAndTheServiceDomain) {
  const ScopeCase cases[] = {
      {"account host and port", kAccount, "https://acct.example.net/api/v4/media/A/?versions=0", true},
      {"explicit default port", kAccount, "https://acct.example.net:443/x", true},
      {"host compared without case", kAccount, "https://ACCT.Example.NET/x", true},
      {"another port of the account host", kAccount, "https://acct.example.net:8443/x", false},
      {"plain http to the account host", kAccount, "http://acct.example.net/x", false},
      {"plain http to the service domain", kAccount, "http://cdn.korvex.com/x", false},
      {"service domain itself", kAccount, "https://korvex.com/x", true},
      {"subdomain of the service", kAccount, "https://media.eu.korvex.com:9000/x", true},
      {"service domain upper case", kAccount, "https://CDN.KORVEX.COM/x", true},
      {"domain only as a suffix of the name", kAccount, "https://evilkorvex.com/x", false},
      {"domain followed by another", kAccount, "https://korvex.com.evil.net/x", false},
      {"marker in the path", kAccount, "https://any.host/korvex.com/v4/media/1", false},
      {"marker in the query", kAccount, "https://any.host/blog?ref=/v4/media/1&h=korvex.com/", false},
      {"marker in the fragment", kAccount, "https://any.host/page#korvex.com/v4/media/1", false},
      {"service as the user name", kAccount, "https://acct.example.net@any.host/x", false},
      {"service as user and password", kAccount, "https://korvex.com:pw@any.host/x", false},
      {"another scheme", kAccount, "ftp://acct.example.net/x", false},
      {"file URL", kAccount, "file:///etc/hostname", false},
      {"no scheme", kAccount, "acct.example.net/x", false},
      {"empty", kAccount, "", false},
      {"http account admits https to its host", "http://127.0.0.1:8080/", "http://127.0.0.1:8080/x", true},
      {"http account, other port", "http://127.0.0.1:8080/", "http://127.0.0.1:8081/x", false},
      {"http account, localhost is another host", "http://127.0.0.1:8080/", "http://localhost:8080/x", false},
      {"http account admits plain http to the domain", "http://127.0.0.1:8080/", "http://cdn.korvex.com/x", true},
      {"no account: only the service domain", "", "https://cdn.korvex.com/x", true},
      {"no account: nothing else", "", "https://acct.example.net/x", false},
      {"account without scheme admits no host of its own", "acct.example.net/", "https://acct.example.net/x", false},
      {"address in brackets", "http://[::1]:9000/", "http://[::1]:9000/x", true},
  };
  for (const ScopeCase& c : cases) {
    // The domain is passed bare, without scheme, slash or leading dot. The rows expect the domain
    // itself and names below it to match, while a name that merely ends in the same letters, with
    // no dot before them, must fail.
    const CredentialScope scope(c.accountURL, "korvex.com");
    EXPECT_EQ(scope.Admits(c.url), c.admitted) << c.name << ": " << c.url;
  }
}

TEST(CredentialScopeTest, EmptyServiceDomainAdmitsOnlyTheAccount) {
  const CredentialScope scope(kAccount, "");
  EXPECT_TRUE(scope.Admits("https://acct.example.net/x"));
  EXPECT_FALSE(scope.Admits("https://korvex.com/x"));
  // This host ends in a dot. An empty domain with a dot put in front would become the suffix ".",
  // which this host has, so a plain suffix comparison would admit it.
  EXPECT_FALSE(scope.Admits("https://x./x"));
}

TEST(CredentialScopeTest, BuildDomainIsTheMarkerWithoutItsSlash) {
  std::string marker = VC_KORVEX_DOMAIN_MARKER;
  // pop_back removes whatever character is last, so the slash is asserted first; otherwise a
  // marker without one would lose a letter of the domain.
  ASSERT_EQ(marker.back(), '/');
  marker.pop_back();
  EXPECT_EQ(ServiceDomain(), marker);
  const CredentialScope scope(kAccount);
  EXPECT_TRUE(scope.Admits("https://media." + marker + "/x"));
  // The domain followed by a slash appears here exactly as in the marker, but in the path, and
  // only the host may decide.
  EXPECT_FALSE(scope.Admits("https://any.host/" + marker + "/x"));
}

}  // namespace
