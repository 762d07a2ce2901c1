// The session's connector properties as the transfers take them: settings
// copied per request, the proxy resolved once per scheme.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "HostFixture.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "transfer/TransferRequests.h"

namespace {

// Runs inside a host session, because the settings under test are read from the session's
// properties and not passed in.
class SessionTransferSettingsTest : public vctest::HostTest {
 protected:
  // Asks the current session for its properties interface. Call it after StartSession and check
  // the result before use, as the tests do.
  InterfacePtr<IVCProperties> Properties() {
    return InterfacePtr<IVCProperties>(GetExecutionContextSession(), UseDefaultIID());
  }
};

TEST_F(SessionTransferSettingsTest, RequestsCopyTheSessionProperties) {
  StartSession();
  InterfacePtr<IVCProperties> properties = Properties();
  ASSERT_TRUE(properties);
  // Checked before any setter runs, so it shows the default and not a value set by the test.
  EXPECT_EQ(ReadSessionTransferSettings().stallTimeout, kDefaultStallTimeout);
  properties->SetConnectTimeout(33);
  properties->SetTransferTimeout(44);
  properties->SetVerifySSLCertificate(false);
  properties->SetStallTimeout(7);
  // Read again after the setters; each request takes the values current at that moment, unlike the
  // proxy, which is fixed at its first use.
  const TransferSettings settings = ReadSessionTransferSettings();
  EXPECT_TRUE(settings.propertiesAvailable);
  EXPECT_EQ(settings.connectTimeout, 33u);
  EXPECT_EQ(settings.transferTimeout, 44u);
  EXPECT_FALSE(settings.verifyCertificate);
  EXPECT_EQ(settings.stallTimeout, 7u);
}

// One test resolves both schemes, because the process resolves each once.
TEST_F(SessionTransferSettingsTest, ProxyOfEachSchemeIsResolvedOnceFromTheSession) {
  ::unsetenv("http_proxy");
  ::unsetenv("HTTP_PROXY");
  ::unsetenv("HTTPS_PROXY");
  ::setenv("https_proxy", "https://127.0.0.1:3129", 1);
  // The environment is prepared first: the https proxy is detected at the first https request and
  // then stays for the process.
  StartSession();
  InterfacePtr<IVCProperties> properties = Properties();
  ASSERT_TRUE(properties);
  properties->SetHTTPProxyAutoDetect(true);  // nothing detected for http: the configured proxy
  properties->SetHTTPProxyServer("configured.proxy");
  properties->SetHTTPProxyPort(3128);
  properties->SetHTTPProxyID("id");
  properties->SetHTTPProxyPW("");
  properties->SetHTTPSProxyAutoDetect(true);  // detected: configured credentials are not used
  properties->SetHTTPSProxyServer("unused.proxy");
  properties->SetHTTPSProxyID("x");
  // No https port is set; the expected 3129 can come only from the environment.
  properties->SetHTTPSProxyPW("y");

  // First use of each scheme, so both proxies are fixed here. Properties set later, or the
  // variable removed below, no longer matter.
  const DownloadRequest http = MakeDownloadRequest(false);
  const DownloadRequest https = MakeDownloadRequest(true);
  ::unsetenv("https_proxy");
  EXPECT_TRUE(http.proxy.found);
  EXPECT_EQ(http.proxy.server, "configured.proxy");
  EXPECT_EQ(http.proxy.port, 3128u);
  EXPECT_EQ(http.proxy.credentials, "id:");
  EXPECT_TRUE(https.proxy.found);
  EXPECT_EQ(https.proxy.server, "127.0.0.1");
  EXPECT_EQ(https.proxy.port, 3129u);
  EXPECT_EQ(https.proxy.credentials, "");
  EXPECT_TRUE(https.httpsLink);

  properties->SetHTTPProxyServer("changed.proxy");
  // Still the first answer, although the session now holds another server.
  EXPECT_EQ(ResolveProxy(false).server, "configured.proxy");
}

}  // namespace
