// The model plug-in's start-up/shutdown service with the real properties and
// cache: the properties are read before the cache starts, and quitting trims
// the cache only under a non-zero limit; what worker threads need of the
// session (stored facade values, the proxies) is settled at start-up on the
// main thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "HostFixture.h"
#include "IKorvexDiagnostics.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace {

namespace fs = std::filesystem;

class StartupShutdownTest : public vctest::HostTest {
 protected:
  void WriteProperties(const std::string& text) {
    home().folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties", text);
  }
  // Fills the cache folder with `count` files of `size` bytes, oldest first.
  void FillCache(const fs::path& cache, int count, std::size_t size) {
    fs::create_directories(cache);
    auto now = fs::file_time_type::clock::now();
    for (int index = 0; index < count; ++index) {
      fs::path file = cache / ("web-" + std::to_string(index) + "-1-x.bin");
      vctest::TempFolder::writeFileAtomically(file, std::string(size, 'x'));
      fs::last_write_time(file, now - std::chrono::hours(count - index));
    }
  }
  static std::uintmax_t FolderSize(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) total += entry.file_size();
    return total;
  }
};

TEST_F(StartupShutdownTest, ConfiguredCacheFolderIsUsedFromTheFirstStart) {
  fs::path base = home().path() / "configured";
  fs::create_directories(base);
  WriteProperties("vc.cache_dir=" + base.string() + "\n");
  StartSession();
  EXPECT_TRUE(fs::is_directory(base / "VarnelConnector" / "Cache"));
  EXPECT_FALSE(fs::exists(home().LocalAppDataFolder() / "VarnelConnector" / "Cache"));
}

TEST_F(StartupShutdownTest, WithoutPropertiesTheCacheLivesInApplicationData) {
  StartSession();
  EXPECT_TRUE(fs::is_directory(home().LocalAppDataFolder() / "VarnelConnector" / "Cache"));
}

TEST_F(StartupShutdownTest, QuitTrimsTheCacheUnderANonZeroLimitOnly) {
  struct Case {
    const char* properties;
    bool trimmed;
  };
  for (const Case& testCase : {Case{"vc.cache_limit=1\n", true}, Case{"vc.cache_limit=0\n", false}}) {
    fs::path cache = home().LocalAppDataFolder() / "VarnelConnector" / "Cache";
    fs::remove_all(cache);
    WriteProperties(testCase.properties);
    StartSession();
    // Filled after start-up, so only the trim at quit can bring it down.
    FillCache(cache, 8, 256 * 1024);
    ASSERT_TRUE(QuitSession().empty());
    if (testCase.trimmed) {
      EXPECT_LE(FolderSize(cache), 786432u) << testCase.properties;
      EXPECT_TRUE(fs::exists(cache / "web-7-1-x.bin")) << "the newest file stays";
    } else {
      EXPECT_EQ(FolderSize(cache), 8u * 256 * 1024) << testCase.properties;
    }
  }
}

}  // namespace

namespace {

// Runs `work` on a thread of its own and returns its result.
template <class Work>
auto OnAnotherThread(Work work) {
  return std::async(std::launch::async, work).get();
}

TEST_F(StartupShutdownTest, StoredFacadeValuesAreReadableFromAnotherThreadRightAfterStart) {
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

TEST_F(StartupShutdownTest, ProxiesAreResolvedFromThePropertiesAtStart) {
  WriteProperties(
      "vc.http.proxy_server=start.proxy.test\nvc.http.proxy_port=3128\n"
      "vc.https.proxy_server=secure.proxy.test\nvc.https.proxy_port=3129\n");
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
