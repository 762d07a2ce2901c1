// The token refresh, the probe and the file-type query end within their
// bounds against a server that drips its answer: the stall bound (5 s) for
// one or four bytes a second, the state bound (8 s) in total for two KiB a
// second, which no stall bound of 1 KiB/s trips.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "korvex/ServiceRequests.h"
#include "korvex/TokenRefreshRequest.h"
#include "vctest/HostileServer.h"

namespace tokens_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32 kStall = 5;
constexpr uint32 kState = 8;
constexpr double kSlack = 3.0;

enum class Kind { kRefresh, kProbe, kFileType };

struct DripCase {
  const char* name;
  Kind kind;
  unsigned bytesPerSecond;
  uint32 expectedBound;
};

class DrippingServiceTest : public ::testing::TestWithParam<DripCase> {};

TEST_P(DrippingServiceTest, IsCutOffByItsBound) {
  const DripCase& testCase = GetParam();
  vctest::HostileServer::Options options;
  options.bodyPrefix = "{\"access_token\":\"";
  options.bytesPerSecond = testCase.bytesPerSecond;
  options.bodyBytes = 512 * 1024;  // within every bound of size; never all sent in time
  vctest::HostileServer server(options);
  const std::string account = server.url() + "/";
  bool ended = false;
  const auto start = Clock::now();
  switch (testCase.kind) {
    case Kind::kRefresh: {
      RefreshRequest request;
      request.accountURL = account;
      request.tokenURL = account + "v6/authentication/oauth2/token";
      request.refreshToken = "r";
      request.clientID = "c";
      request.clientSecret = "s";
      request.stallSeconds = kStall;
      request.totalSeconds = kState;
      request.connectTimeout = 10;
      RefreshExchange exchange;
      ASSERT_TRUE(PerformRefreshRequest(request, exchange));
      EXPECT_EQ(exchange.result, CURLE_OPERATION_TIMEDOUT) << curl_easy_strerror(exchange.result);
      ended = exchange.result != CURLE_OK;
      break;
    }
    case Kind::kProbe:
    case Kind::kFileType: {
      ServiceRequestSettings settings;
      settings.connectTimeout = 10;
      settings.stallSeconds = kStall;
      settings.totalSeconds = kState;
      settings.accountURL = account;
      if (testCase.kind == Kind::kProbe) {
        // A HEAD has no body: the server drips its answer to it all the same.
        std::string failure;
        ended = !ProbeURL(account + "probe", settings, &failure);
      } else {
        ended = RequestFileType(account + "api/v4/media/A1/filetype", settings, "t", "k").empty();
      }
      break;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  RecordProperty("cut_off_seconds", std::to_string(seconds));
  std::printf("%s: cut off after %.1f s\n", testCase.name, seconds);
  EXPECT_TRUE(ended);
  EXPECT_LT(seconds, testCase.expectedBound + kSlack) << "ended by the bound of " << testCase.expectedBound << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Drips, DrippingServiceTest,
    ::testing::Values(DripCase{"RefreshAtOneBytePerSecond", Kind::kRefresh, 1, kStall},
                      DripCase{"RefreshAtFourBytesPerSecond", Kind::kRefresh, 4, kStall},
                      DripCase{"RefreshFastEnoughForTheStallBound", Kind::kRefresh, 2048, kState},
                      DripCase{"FileTypeFastEnoughForTheStallBound", Kind::kFileType, 2048, kState}),
    [](const ::testing::TestParamInfo<DripCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tokens_test
