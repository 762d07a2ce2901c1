// Every request ends: a server that drips its answer (one byte a second,
// four, or two KiB a second, which no stall bound of 1 KiB/s trips) is cut
// off by the stall bound ("vc.stall_timeout", here 5 s) or, for every
// request that is not a content download, by the state bound
// ("vc.state_timeout", here 8 s) in total. The transfer time-out (60 s)
// only keeps a broken build from hanging the test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "TransferTestSupport.h"
#include "transfer/ContentDownload.h"
#include "transfer/CurlHandle.h"
#include "transfer/DownloadURLRequest.h"
#include "transfer/StateRequests.h"
#include "vctest/HostileServer.h"

namespace transfertest {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32 kStall = 5;
constexpr uint32 kState = 8;
constexpr uint32 kSafetyNet = 60;
// Time allowed past a bound: libcurl checks its speed once a second, and
// sanitizer builds are slow to start a transfer.
constexpr double kSlack = 3.0;

enum class Kind { kContent, kDownloadURL, kJSONState };

struct DripCase {
  const char* name;
  Kind kind;
  unsigned bytesPerSecond;
  uint32 expectedBound;  // seconds: the bound that must end it
};

class DrippingServerTest : public TransferTest, public ::testing::WithParamInterface<DripCase> {
 protected:
  TransferSettings DripSettings() const {
    TransferSettings settings = Settings();
    settings.transferTimeout = kSafetyNet;
    settings.stallTimeout = kStall;
    settings.stateTimeout = kState;
    return settings;
  }
  TransferResult Run(const DripCase& testCase, const std::string& url) {
    DownloadRequest download = Download(url);
    download.settings = DripSettings();
    download.token = "t";
    switch (testCase.kind) {
      case Kind::kContent:
        return PerformContentDownload(download);
      case Kind::kDownloadURL: {
        std::string body;
        return PerformDownloadURLRequest(download, body);
      }
      case Kind::kJSONState: {
        StateRequest state = State(url);
        state.stallTimeout = kStall;
        state.deadline = Clock::now() + std::chrono::seconds(kState);
        CurlHandle handle = MakeCurlHandle();
        std::string body;
        return PerformJSONStateRequest(handle.get(), state, [] { return std::string("t"); }, body);
      }
    }
    return {};
  }
};

TEST_P(DrippingServerTest, IsCutOffByItsBound) {
  const DripCase& testCase = GetParam();
  vctest::HostileServer::Options options;
  options.bodyPrefix = "{\"s3_file\":\"";
  options.bytesPerSecond = testCase.bytesPerSecond;
  options.bodyBytes = 512 * 1024;  // within every bound of size; never all sent in time
  vctest::HostileServer server(options);
  const auto start = Clock::now();
  const TransferResult result = Run(testCase, server.url() + "/asset");
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  RecordProperty("cut_off_seconds", std::to_string(seconds));
  std::printf("%s: cut off after %.1f s (%s)\n", testCase.name, seconds, curl_easy_strerror(result.code));
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(result.code, CURLE_OPERATION_TIMEDOUT) << curl_easy_strerror(result.code);
  EXPECT_GE(server.bodyBytesSent(), 1u) << "the server was dripping, not silent";
  EXPECT_LT(seconds, testCase.expectedBound + kSlack) << "ended by the bound of " << testCase.expectedBound << " s";
  EXPECT_GT(seconds, testCase.expectedBound - 1.0) << "not before its bound";
}

INSTANTIATE_TEST_SUITE_P(
    Drips, DrippingServerTest,
    ::testing::Values(DripCase{"ContentAtOneBytePerSecond", Kind::kContent, 1, kStall},
                      DripCase{"ContentAtFourBytesPerSecond", Kind::kContent, 4, kStall},
                      DripCase{"DownloadURLAtOneBytePerSecond", Kind::kDownloadURL, 1, kStall},
                      DripCase{"DownloadURLAtFourBytesPerSecond", Kind::kDownloadURL, 4, kStall},
                      DripCase{"DownloadURLFastEnoughForTheStallBound", Kind::kDownloadURL, 2048, kState},
                      DripCase{"StateAtFourBytesPerSecond", Kind::kJSONState, 4, kStall},
                      DripCase{"StateFastEnoughForTheStallBound", Kind::kJSONState, 2048, kState}),
    [](const ::testing::TestParamInfo<DripCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace transfertest
