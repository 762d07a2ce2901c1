// Content downloads against a real nginx: redirects, HTTP errors, the
// target file, certificate checking by the link's scheme, and the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TransferTestSupport.h"
#include "transfer/ContentDownload.h"

namespace transfertest {
namespace {

const std::string kBody = "content of the asset\n";
const std::string kToken = "tok-SECRET+4711/=";

std::string Directives() {
  return "location = /once { return 302 /file.bin; }\n"
         "location = /twice { return 302 /once; }\n"
         "location = /private { default_type text/plain;\n"
         "  if ($http_authorization != \"Bearer " + kToken + "\") { return 401; }\n"
         "  return 200 \"private-body\"; }\n";
}

class ContentDownloadTest : public TransferTest {
 protected:
  static void SetUpTestSuite() {
    authority_ = std::make_unique<vctest::TestCertificateAuthority>();
    nginx_ = StartNginxWithTLS(*authority_, Directives());
    nginx_->writeDocument("file.bin", kBody);
  }
  static void TearDownTestSuite() {
    nginx_.reset();
    authority_.reset();
  }

  static std::unique_ptr<vctest::TestCertificateAuthority> authority_;
  static std::unique_ptr<vctest::NginxServer> nginx_;
};

std::unique_ptr<vctest::TestCertificateAuthority> ContentDownloadTest::authority_;
std::unique_ptr<vctest::NginxServer> ContentDownloadTest::nginx_;

struct PathCase {
  const char* path;
  CURLcode expectCode;
  std::string expectContent;
};

TEST_F(ContentDownloadTest, FollowsOneRedirectAtMostAndWritesNoErrorBody) {
  const PathCase cases[] = {
      {"/file.bin", CURLE_OK, kBody},
      {"/once", CURLE_OK, kBody},
      {"/twice", CURLE_TOO_MANY_REDIRECTS, ""},
      {"/missing.bin", CURLE_HTTP_RETURNED_ERROR, ""},
      {"/private", CURLE_HTTP_RETURNED_ERROR, ""},  // 401 without the token
  };
  for (const PathCase& c : cases) {
    std::filesystem::remove(Download("").targetPath);
    const TransferResult result = PerformContentDownload(Download(nginx_->url() + c.path));
    EXPECT_EQ(result.code, c.expectCode) << c.path;
    EXPECT_EQ(result.Succeeded(), c.expectCode == CURLE_OK) << c.path;
    EXPECT_EQ(Downloaded(), c.expectContent) << c.path;
  }
}

// The target is written from its start whatever it held: an empty file the
// download was given, a longer earlier content, or no file at all.
TEST_F(ContentDownloadTest, TargetHoldsOnlyTheNewContent) {
  const char* earlier[] = {nullptr, "", "an earlier and much longer content of the same asset, left over\n"};
  for (const char* content : earlier) {
    const std::string target = Download("").targetPath;
    std::filesystem::remove(target);
    if (content != nullptr) vctest::TempFolder::writeFileAtomically(target, content);
    EXPECT_EQ(PerformContentDownload(Download(nginx_->url() + "/file.bin")).code, CURLE_OK);
    EXPECT_EQ(Downloaded(), kBody) << (content == nullptr ? "no file" : content);
  }
}

TEST_F(ContentDownloadTest, SendsTheBearerTokenWhenGiven) {
  DownloadRequest request = Download(nginx_->url() + "/private");
  request.token = kToken;
  EXPECT_EQ(PerformContentDownload(request).code, CURLE_OK);
  EXPECT_EQ(Downloaded(), "private-body");
}

TEST_F(ContentDownloadTest, TargetThatCannotBeOpenedFailsWith93AndIsLogged) {
  DownloadRequest request = Download(nginx_->url() + "/file.bin");
  request.targetPath = (downloads_.path() / "no-such-folder" / "file").string();
  request.log = true;
  EXPECT_EQ(PerformContentDownload(request).code, kTargetFileNotOpened);
  const std::string log = LogText("VCHTTPDownload.log");
  EXPECT_NE(log.find("Valid file pointer: false\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("***START HTTP SESSION LOG***"), std::string::npos) << log;
  EXPECT_EQ(log.substr(log.size() - 3), "\n\n\n");
}

struct CertificateCase {
  const char* name;
  bool propertiesAvailable;
  bool verifySetting;
  bool httpsLink;
  bool expectAccepted;
};

TEST_F(ContentDownloadTest, CertificateCheckFollowsTheLinkSchemeAndTheSetting) {
  const CertificateCase cases[] = {
      {"https link, verify off: untrusted certificate accepted", true, false, true, true},
      {"https link, verify on: refused", true, true, true, false},
      {"http link never turns verification off", true, false, false, false},
      {"no properties: verified", false, false, true, false},
  };
  for (const CertificateCase& c : cases) {
    DownloadRequest request = Download(nginx_->httpsUrl() + "/file.bin", c.httpsLink);
    request.settings.propertiesAvailable = c.propertiesAvailable;
    request.settings.verifyCertificate = c.verifySetting;
    const TransferResult result = PerformContentDownload(request);
    EXPECT_EQ(result.Succeeded(), c.expectAccepted) << c.name << ": " << curl_easy_strerror(result.code);
    if (!c.expectAccepted) {
      EXPECT_EQ(result.code, CURLE_PEER_FAILED_VERIFICATION) << c.name;
    }
  }
}

TEST_F(ContentDownloadTest, LogRecordTracesTheDownloadWithTheTokenMasked) {
  DownloadRequest request = Download(nginx_->url() + "/private");
  request.token = kToken;
  request.log = true;
  request.resourceURIText = "http://korvex.com/v4/media/7";
  ASSERT_EQ(PerformContentDownload(request).code, CURLE_OK);
  const std::string log = LogText("VCHTTPDownload.log");
  const std::string expectedInOrder[] = {
      "Asset URI: http://korvex.com/v4/media/7\n",
      "Content URI: " + request.url + "\n",
      "Asset tmp file: " + request.targetPath + "\n",
      "Valid process pointer: true\n",
      "SSL SUPPORTED\n",
      "Set URL option: 0\n",
      "Set auth headers: 0\n",
      "Authorization headers: Authorization: Bearer ********\n",
      "Valid file pointer: true\n",
      "Set write option: 0\n",
      "\n***START HTTP SESSION LOG***\n",
      "Authorization: Bearer ********",  // the outgoing request in the verbose trace
      "HTTP/1.1 200 OK",
      "***END HTTP SESSION LOG***\n\n",
      "Download result: 0\n",
  };
  std::size_t position = 0;
  for (const std::string& piece : expectedInOrder) {
    const std::size_t found = log.find(piece, position);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << piece << "\n" << log;
    position = found + piece.size();
  }
  EXPECT_EQ(log.find("tok-SECRET"), std::string::npos) << log;
  EXPECT_EQ(log.find("USING PROXY"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 3), "\n\n\n");
}

TEST_F(ContentDownloadTest, LogOffWritesNothing) {
  ASSERT_EQ(PerformContentDownload(Download(nginx_->url() + "/file.bin")).code, CURLE_OK);
  EXPECT_FALSE(std::filesystem::exists(documents_.path() / "VCHTTPDownload.log"));
}

}  // namespace
}  // namespace transfertest
