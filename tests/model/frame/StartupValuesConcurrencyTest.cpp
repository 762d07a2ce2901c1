// What worker threads need of the session is settled at start-up on the
// main thread: the facade's stored values are readable from another thread
// before anything asked for them, and the proxies are those of the
// properties read at start, whatever changes afterwards.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <tuple>
#include <utility>

#include "HostFixture.h"
#include "IKorvexDiagnostics.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace {

class StartupValuesTest : public vctest::HostTest {
 protected:
  void WriteProperties(const std::string& text) {
    home().folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties", text);
  }
};

// Runs `work` on a thread of its own and returns its result.
template <class Work>
auto OnAnotherThread(Work work) {
  return std::async(std::launch::async, work).get();
}

TEST_F(StartupValuesTest, StoredFacadeValuesAreReadableFromAnotherThreadRightAfterStart) {
  StartSession();
  {
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    ASSERT_TRUE(facade);
    ASSERT_EQ(facade->SetAccountURL(WideString("https://account.example.test/")), kSuccess);
    ASSERT_EQ(facade->SetAccessToken(WideString("stored-access")), kSuccess);
    ASSERT_EQ(facade->SetRefreshToken(WideString("stored-refresh")), kSuccess);
  }
  RestartSession();

  // No value is asked for on the main thread before the other thread reads.
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  InterfacePtr<IKorvexDiagnostics> diagnostics(UtilsBoss::QueryUtils<IKorvexDiagnostics>());
  ASSERT_TRUE(facade);
  ASSERT_TRUE(diagnostics);
  const auto [accountURL, accessToken, tokens] = OnAnotherThread([&] {
    std::string url;
    std::string token;
    facade->GetAccountURL(url);
    facade->GetAccessToken(token);
    return std::make_tuple(url, token, diagnostics->GetTokenReport());
  });
  EXPECT_EQ(accountURL, "https://account.example.test/");
  EXPECT_EQ(accessToken, "stored-access");
  EXPECT_TRUE(tokens.accessTokenPresent) << "the token store, which renewals on workers use, has the stored tokens";
  EXPECT_TRUE(tokens.refreshTokenPresent);
}

TEST_F(StartupValuesTest, ProxiesAreResolvedFromThePropertiesAtStart) {
  WriteProperties(
      "vc.http.proxy_auto_detect=false\nvc.http.proxy_server=start.proxy.test\nvc.http.proxy_port=3128\n"
      "vc.https.proxy_auto_detect=false\nvc.https.proxy_server=secure.proxy.test\nvc.https.proxy_port=3129\n");
  StartSession();
  // A change after start-up does not reach the resolution any more: it was
  // made before any transfer or worker asked.
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  ASSERT_TRUE(properties);
  properties->SetHTTPProxyServer("later.proxy.test");
  properties->SetHTTPSProxyServer("later.proxy.test");

  InterfacePtr<IKorvexDiagnostics> diagnostics(UtilsBoss::QueryUtils<IKorvexDiagnostics>());
  ASSERT_TRUE(diagnostics);
  const auto [http, https] = OnAnotherThread(
      [&] { return std::make_pair(diagnostics->GetProxyReport(false), diagnostics->GetProxyReport(true)); });
  EXPECT_TRUE(http.found);
  EXPECT_EQ(http.server, "start.proxy.test");
  EXPECT_EQ(http.port, 3128u);
  EXPECT_TRUE(https.found);
  EXPECT_EQ(https.server, "secure.proxy.test");
  EXPECT_EQ(https.port, 3129u);
}

}  // namespace
