// The facade on the utilities boss, through a host session with the real
// plug-ins: URI tests, scheme kinds, and opening addresses in a browser.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HostFixture.h"
#include "vctest/ScopedEnvironment.h"
#include "IVarnelConnectorFacade.h"
#include "IVarnelConnectorUtils.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

using vctest::ScopedEnvironment;

namespace {

class FacadeTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    facade_.reset(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
    ASSERT_TRUE(facade_) << "the model plug-in adds the facade to the utilities boss";
  }
  void TearDown() override {
    facade_.reset();
    HostTest::TearDown();
  }
  InterfacePtr<IVarnelConnectorFacade> facade_;
};

struct URIKindCase {
  const char* uri;
  bool http;
  bool asset;
  bool web;
  uint32 schemeKind;
};

TEST_F(FacadeTest, ClassifiesURIs) {
  const std::vector<URIKindCase> cases = {
      {"https://dam.example/api/v4/media/ABC/?versions=0", true, true, false, kSchemeKindHTTPS},
      {"http://dam.example/v4/media/ABC", true, true, false, kSchemeKindHTTP},
      {"HTTPS://www.korvex.com/media/?mediaId=1", true, true, false, kSchemeKindHTTPS},
      {"https://dam.example/workflow/asset/J/M/file.jpg", true, false, false, kSchemeKindHTTPS},
      {"https://www.korvex.com/workflow/asset/J/M/", true, true, false, kSchemeKindHTTPS},
      {"http://www.example.org/picture.png", true, false, true, kSchemeKindHTTP},
      {"ftp://dam.example/v4/media/ABC", false, false, false, kSchemeKindOther},
      {"file:///tmp/v4/media/x", false, false, false, kSchemeKindFile},
      {"FILE:///tmp/x", false, false, false, kSchemeKindFile},
      {"adobevc://x", false, false, false, kSchemeKindAdobeVC},
      {"Buzzword://x", false, false, false, kSchemeKindBuzzword},
      {"/v4/media/ABC", false, false, false, kSchemeKindOther},
      {"", false, false, false, kSchemeKindOther},
  };
  for (const URIKindCase& testCase : cases) {
    const URI uri(WideString(testCase.uri));
    EXPECT_EQ(facade_->IsHTTPURI(uri), testCase.http) << testCase.uri;
    EXPECT_EQ(facade_->IsKorvexAssetURI(uri), testCase.asset) << testCase.uri;
    EXPECT_EQ(facade_->IsWebURI(uri), testCase.web) << testCase.uri;
    EXPECT_EQ(facade_->GetURISchemeKind(uri), testCase.schemeKind) << testCase.uri;
  }
}

TEST_F(FacadeTest, MediaMarkerIsFoundInTheEncodedText) {
  URI uri;
  uri.SetComponent(URI::kScheme, WideString("https"));
  uri.SetComponent(URI::kAuthority, WideString("dam.example"));
  uri.SetComponent(URI::kPath, WideString("/v4/media/a b"));
  EXPECT_TRUE(facade_->IsKorvexAssetURI(uri));
}

TEST_F(FacadeTest, UtilsMarkerIsPresent) {
  InterfacePtr<IVarnelConnectorUtils> utils(UtilsBoss::QueryUtils<IVarnelConnectorUtils>());
  EXPECT_TRUE(utils);
}

// Stand-in programs for the browser and for a named application: each
// appends its name and its arguments to a file of the sandboxed home.
class OpenURLTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    record_ = home().path() / "opened.txt";
    browser_ = WriteScript("browser");
    application_ = WriteScript("application");
    environment_.Set("BROWSER", browser_);
  }

  std::string WriteScript(const std::string& name) {
    const std::filesystem::path path = home().path() / name;
    std::ofstream script(path);
    script << "#!/bin/sh\nprintf '%s %s\\n' " << name << " \"$1\" >> '" << record_.string() << "'\n";
    script.close();
    ::chmod(path.c_str(), 0755);
    return path.string();
  }

  // The lines recorded once `count` programs have run (they start in the
  // background); fewer lines when they never come.
  std::vector<std::string> WaitForRecords(std::size_t count) {
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 200; ++attempt) {
      lines.clear();
      std::ifstream in(record_);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return lines;
  }

  std::filesystem::path record_;
  std::string browser_;
  std::string application_;
  ScopedEnvironment environment_;
};

PMString URL(const char* text) {
  PMString url(text);
  url.SetTranslatable(kFalse);
  return url;
}

TEST_F(OpenURLTest, DefaultBrowserUnlessAnApplicationIsNamed) {
  AppInfo named;
  named.application = URL(application_.c_str());
  AppInfo namedButDefault = named;
  namedButDefault.useDefaultBrowser = kTrue;

  ASSERT_TRUE(facade_->OpenURLInBrowser(URL("https://a.example/1")));
  ASSERT_EQ(WaitForRecords(1).size(), 1u);
  ASSERT_TRUE(facade_->OpenURLInBrowser(URL("https://a.example/2"), &kNullAppInfo));
  ASSERT_EQ(WaitForRecords(2).size(), 2u);
  ASSERT_TRUE(facade_->OpenURLInBrowser(URL("https://a.example/3"), &named));
  ASSERT_EQ(WaitForRecords(3).size(), 3u);
  ASSERT_TRUE(facade_->OpenURLInBrowser(URL("https://a.example/4"), &namedButDefault));
  const std::vector<std::string> lines = WaitForRecords(4);
  EXPECT_EQ(lines, (std::vector<std::string>{"browser https://a.example/1", "browser https://a.example/2",
                                             "application https://a.example/3", "browser https://a.example/4"}));
}

TEST_F(OpenURLTest, URLTextAndURIReachTheBrowserVerbatim) {
  ASSERT_TRUE(facade_->OpenURLText("https://a.example/x?q='$(id)';&b"));
  ASSERT_EQ(WaitForRecords(1).size(), 1u);
  URI uri;
  uri.SetComponent(URI::kScheme, WideString("https"));
  uri.SetComponent(URI::kAuthority, WideString("a.example"));
  uri.SetComponent(URI::kPath, WideString(u"/a b\u00E4"));
  ASSERT_TRUE(facade_->OpenURI(uri));
  EXPECT_EQ(WaitForRecords(2), (std::vector<std::string>{"browser https://a.example/x?q='$(id)';&b",
                                                         "browser https://a.example/a%20b%C3%A4"}));
}

TEST_F(OpenURLTest, MissingProgramReportsFalse) {
  AppInfo missing;
  missing.application = URL((home().path() / "no-such-program").c_str());
  EXPECT_FALSE(facade_->OpenURLInBrowser(URL("https://a.example/"), &missing));
  environment_.Set("BROWSER", (home().path() / "no-such-browser").string());
  EXPECT_FALSE(facade_->OpenURLText("https://a.example/"));
}

}  // namespace
