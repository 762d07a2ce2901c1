// What no URL and no setting can make a transfer do: speak anything but http
// and https (a file URL in a stamp or a server answer would otherwise copy a
// local file), or send a request after one of its options failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TransferTestSupport.h"
#include "transfer/ContentDownload.h"
#include "transfer/CurlHandle.h"
#include "transfer/DownloadURLRequest.h"
#include "transfer/StateRequests.h"

namespace transfertest {
namespace {

const std::string kLocalContent = "local file the transfer must never copy\n";

class TransferSafetyTest : public TransferTest {
 protected:
  static void SetUpTestSuite() {
    local_ = std::make_unique<vctest::TempFolder>("transfer-local");
    localFile_ = local_->writeFile("private.txt", kLocalContent);
    vctest::NginxServer::Options options;
    options.serverDirectives = "location = /to-file { return 302 file://" + localFile_.string() + "; }\n";
    nginx_ = std::make_unique<vctest::NginxServer>(options);
    nginx_->writeDocument("file.bin", "served\n");
  }
  static void TearDownTestSuite() {
    nginx_.reset();
    local_.reset();
  }

  // Every file in the download folder (the stand-in for the cache folder)
  // is empty: nothing of the local file arrived.
  void ExpectNothingDownloaded(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(downloads_.path())) {
      EXPECT_EQ(vctest::TempFolder::readFile(entry.path()), "") << name << ": " << entry.path();
    }
  }

  static std::unique_ptr<vctest::TempFolder> local_;
  static std::filesystem::path localFile_;
  static std::unique_ptr<vctest::NginxServer> nginx_;
};

std::unique_ptr<vctest::TempFolder> TransferSafetyTest::local_;
std::filesystem::path TransferSafetyTest::localFile_;
std::unique_ptr<vctest::NginxServer> TransferSafetyTest::nginx_;

struct ProtocolCase {
  const char* name;
  std::function<std::string()> url;
  bool redirected;  // reached through a redirect, which the header request leaves to its caller
};

TEST_F(TransferSafetyTest, FileURLsFailAsUnsupportedAndCopyNothing) {
  const ProtocolCase cases[] = {
      {"file URL", [] { return "file://" + localFile_.string(); }, false},
      {"file URL in upper case", [] { return "FILE://" + localFile_.string(); }, false},
      {"redirect to a file URL", [] { return nginx_->url() + "/to-file"; }, true},
  };
  for (const ProtocolCase& c : cases) {
    const std::string url = c.url();
    DownloadRequest download = Download(url);
    download.token = "token";
    EXPECT_EQ(PerformContentDownload(download).code, CURLE_UNSUPPORTED_PROTOCOL) << c.name;
    ExpectNothingDownloaded(c.name);

    std::string body;
    EXPECT_EQ(PerformDownloadURLRequest(download, body).code, CURLE_UNSUPPORTED_PROTOCOL) << c.name;
    EXPECT_EQ(body, "") << c.name;

    CurlHandle handle = MakeCurlHandle();
    body.clear();
    EXPECT_EQ(PerformJSONStateRequest(handle.get(), State(url), [] { return std::string("token"); }, body).code,
              CURLE_UNSUPPORTED_PROTOCOL)
        << c.name;
    EXPECT_EQ(body, "") << c.name;

    if (c.redirected) continue;
    std::string headers;
    EXPECT_EQ(PerformHeaderStateRequest(handle.get(), State(url), headers).code, CURLE_UNSUPPORTED_PROTOCOL) << c.name;
    EXPECT_EQ(headers, "") << c.name;
  }
}

// A time-out libcurl refuses (beyond INT_MAX / 1000 seconds): the option
// fails, and every later one and the request itself are skipped.
constexpr uint32 kRefusedSeconds = 4'000'000;

struct OptionCase {
  const char* name;
  std::function<TransferResult(const std::string& url)> transfer;
};

TEST_F(TransferSafetyTest, FailingOptionStopsTheTransferBeforeAnyRequest) {
  const OptionCase cases[] = {
      {"content download, connect time-out",
       [this](const std::string& url) {
         DownloadRequest request = Download(url);
         request.settings.connectTimeout = kRefusedSeconds;
         return PerformContentDownload(request);
       }},
      {"content download, transfer time-out",
       [this](const std::string& url) {
         DownloadRequest request = Download(url);
         request.settings.transferTimeout = kRefusedSeconds;
         return PerformContentDownload(request);
       }},
      {"download-URL request",
       [this](const std::string& url) {
         DownloadRequest request = Download(url);
         request.token = "token";
         request.settings.connectTimeout = kRefusedSeconds;
         std::string body;
         return PerformDownloadURLRequest(request, body);
       }},
      {"JSON state request",
       [](const std::string& url) {
         StateRequest request = State(url);
         request.connectTimeout = kRefusedSeconds;
         CurlHandle handle = MakeCurlHandle();
         std::string body;
         return PerformJSONStateRequest(handle.get(), request, [] { return std::string("token"); }, body);
       }},
      {"header state request",
       [](const std::string& url) {
         StateRequest request = State(url);
         request.connectTimeout = kRefusedSeconds;
         CurlHandle handle = MakeCurlHandle();
         std::string headers;
         return PerformHeaderStateRequest(handle.get(), request, headers);
       }},
  };
  const std::string logBefore = nginx_->accessLog();
  for (const OptionCase& c : cases) {
    std::filesystem::remove(Download("").targetPath);
    const TransferResult result = c.transfer(nginx_->url() + "/file.bin");
    EXPECT_EQ(result.code, CURLE_BAD_FUNCTION_ARGUMENT) << c.name;
    EXPECT_FALSE(result.credentialsSent) << c.name;
    EXPECT_FALSE(std::filesystem::exists(Download("").targetPath)) << c.name << ": the target is opened only after every option";
  }
  // A transfer whose options all hold does reach the server, and its line is
  // the only one since: nginx logs its requests in order, each only after
  // answering it.
  ASSERT_EQ(PerformContentDownload(Download(nginx_->url() + "/file.bin?control")).code, CURLE_OK);
  const std::string log = nginx_->logWhen(
      "logs/access.log", [](const std::string& text) { return text.find("/file.bin?control") != std::string::npos; });
  ASSERT_EQ(log.compare(0, logBefore.size(), logBefore), 0);
  const std::string added = log.substr(logBefore.size());
  EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << "the server saw a request:\n" << added;
}

}  // namespace
}  // namespace transfertest
