// How the proxy of one scheme is chosen from its settings and the system.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "transfer/ProxyResolution.h"

namespace {

// Each row pairs optional proxy settings with the answer of a pretend system, and the test
// resolves it once for an http link and once for an https link. The system is a callback that
// writes host and port through its reference parameters and records the word it was asked for, so
// the test sees both the result and whether detection ran. A detected proxy wins and comes without
// credentials; the configured one is the fallback. A separate test covers the removal of the
// scheme.
struct SystemProxy {
  const char* host;  // empty: the system names no proxy
  uint32 port = 0;
};

struct ResolutionCase {
  const char* name;
  // An empty optional is not the same as settings with an empty server: those still ask the system
  // when autoDetect is on.
  std::optional<ProxySettings> settings;
  SystemProxy system;
  bool expectFound;
  std::string expectServer;
  uint32 expectPort;
  std::string expectCredentials;
};

// A detector answering as the system would, and recording what it was asked.
SystemProxyDetector FakeSystem(const SystemProxy& system, std::vector<std::string>& asked) {
  // The system's answer is copied into the closure, but `asked` is held by reference, so the
  // vector must outlive the detector.
  return [system, &asked](const std::string& word, std::string& host, uint32& port) {
    asked.push_back(word);
    host = system.host;
    port = host.empty() ? 0 : system.port;
    return !host.empty();
  };
}

// The members are filled by position, so these parameters follow the order of ProxySettings.
ProxySettings Settings(bool autoDetect, std::string server, uint32 port, std::string id, std::string password) {
  return ProxySettings{autoDetect, std::move(server), port, std::move(id), std::move(password)};
}

class ProxyResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ProxyResolutionTest, ResolvesAsTheSettingsAndTheSystemSay) {
  const ResolutionCase& c = GetParam();
  for (bool httpsLink : {false, true}) {
    // A new vector for each pass, so the count below belongs to a single resolution.
    std::vector<std::string> asked;
    const ResolvedProxy proxy = ResolveProxyFromSettings(c.settings, httpsLink, FakeSystem(c.system, asked));
    EXPECT_EQ(proxy.found, c.expectFound) << c.name;
    EXPECT_EQ(proxy.server, c.expectServer) << c.name;
    EXPECT_EQ(proxy.port, c.expectPort) << c.name;
    EXPECT_EQ(proxy.credentials, c.expectCredentials) << c.name;
    const bool detectionExpected = c.settings && c.settings->autoDetect;
    // This has to stop the test on a mismatch, because asked[0] is read next and an empty vector
    // has no such element.
    ASSERT_EQ(asked.size(), detectionExpected ? 1u : 0u) << c.name;
    if (detectionExpected) {
      EXPECT_EQ(asked[0], httpsLink ? "https" : "http") << c.name;
    }
  }
}

const ResolutionCase kCases[] = {
    {"no properties: nothing, and the system is not asked", std::nullopt, {"sys", 1}, false, "", 0, ""},
    {"detected proxy ignores the configured credentials", Settings(true, "conf", 3128, "id", "pw"),
     {"sys", 8080}, true, "sys", 8080, ""},
    {"detected https:// proxy is reached over plain HTTP", Settings(true, "", 0, "", ""),
     {"https://sys", 8443}, true, "sys", 8443, ""},
    {"detected http:// proxy loses its scheme too", Settings(true, "", 0, "", ""),
     {"HTTP://sys", 3128}, true, "sys", 3128, ""},
    {"nothing detected: the configured proxy with credentials", Settings(true, "conf", 3128, "id", "pw"),
     {"", 0}, true, "conf", 3128, "id:pw"},
    {"auto-detect off: the system's proxy is not used", Settings(false, "conf", 3128, "", ""),
     {"sys", 8080}, true, "conf", 3128, ""},
    {"id without password", Settings(false, "conf", 1, "id", ""), {"", 0}, true, "conf", 1, "id:"},
    {"password without id", Settings(false, "conf", 1, "", "pw"), {"", 0}, true, "conf", 1, ":pw"},
    {"configured server keeps a scheme it names", Settings(false, "https://conf", 1, "", ""), {"", 0}, true,
     "https://conf", 1, ""},
    {"no server configured: credentials alone find nothing", Settings(false, "", 3128, "id", "pw"), {"sys", 1},
     false, "", 0, ""},
    {"detection yields only a scheme: nothing detected", Settings(true, "", 0, "", ""), {"https://", 8443}, false,
     "", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ProxyResolutionTest, ::testing::ValuesIn(kCases));

TEST(WithoutProxySchemeTest, RemovesOnlyAnHTTPSchemePrefix) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://proxy.example", "proxy.example"}, {"http://10.0.0.1", "10.0.0.1"}, {"HttpS://h", "h"},
      {"proxy", "proxy"},                          {"socks5://h", "socks5://h"},  {"http:/h", "http:/h"},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(WithoutProxyScheme(input), expected) << input;
}

}  // namespace
