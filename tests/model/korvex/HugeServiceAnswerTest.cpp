// The token refresh and the file-type query keep a bounded answer: a server
// answering a gibibyte (streamed, never held by the server) makes each fail
// at its bound, and the refresh's log record holds a bounded prefix.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>

#include "korvex/RefreshRecord.h"
#include "korvex/ServiceRequests.h"
#include "korvex/TokenRefreshRequest.h"
#include "transfer/LogMasking.h"
#include "transfer/MemoryWriter.h"
#include "vctest/HostileServer.h"

namespace tokens_test {
namespace {

// The kernel's figure is a high-water mark that never falls, so the difference of two readings
// shows how far the process's peak rose between them. Linux reports it in kilobytes, hence the
// factor 1024.
std::uint64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

constexpr std::uint64_t kMemoryAllowance = 128ULL * 1024 * 1024;

vctest::HostileServer::Options GibibyteAnswer(const char* prefix) {
  vctest::HostileServer::Options options;
  options.bodyPrefix = prefix;
  options.declareLength = false;  // the bound is met while reading, not foretold
  return options;
}

TEST(HugeServiceAnswerTest, TheTokenAnswerFailsAtItsBoundAndIsLoggedAsAPrefix) {
  vctest::HostileServer server(GibibyteAnswer("{\"access_token\":\"secret-access\",\"x\":\""));
  RefreshRequest request;
  request.accountURL = server.url() + "/";
  request.tokenURL = request.accountURL + "v6/authentication/oauth2/token";
  request.refreshToken = "r";
  request.clientID = "c";
  request.clientSecret = "s";
  request.stallSeconds = 30;
  request.connectTimeout = 10;
  const std::uint64_t before = PeakResidentBytes();
  RefreshExchange exchange;
  // A true return does not mean the transfer worked: the test expects true here and still finds
  // the failure in exchange.result.
  ASSERT_TRUE(PerformRefreshRequest(request, exchange));
  // libcurl gives this code when the write callback takes fewer bytes than it was offered, so it
  // is the receiver that ended the transfer, not the stall limit or the server.
  EXPECT_EQ(exchange.result, CURLE_WRITE_ERROR) << curl_easy_strerror(exchange.result);
  EXPECT_LE(exchange.answer.size(), kSmallAnswerLimit);
  // The server may have sent more than the client took, as socket buffers hold some of it. 64 MiB
  // leaves room for that and is still a sixteenth of the gibibyte.
  EXPECT_LT(server.bodyBytesSent(), 64ULL * 1024 * 1024) << "the transfer ended at the bound";
  EXPECT_LT(PeakResidentBytes() - before, kMemoryAllowance);
  const std::string record = FormatRefreshRecord(exchange, "now");
  EXPECT_LT(record.size(), kLoggedBodyPrefix + kLoggedTraceLimit);
  EXPECT_EQ(record.find("secret-access"), std::string::npos) << "masked before it is cut";
  EXPECT_NE(record.find("more bytes not logged]"), std::string::npos);
}

TEST(HugeServiceAnswerTest, TheFileTypeAnswerFailsAtItsBound) {
  vctest::HostileServer server(GibibyteAnswer("{\"filetype\":\""));
  ServiceRequestSettings settings;
  settings.connectTimeout = 10;
  settings.stallSeconds = 30;
  settings.accountURL = server.url() + "/";
  const std::uint64_t before = PeakResidentBytes();
  // The query reports failure only as an empty string, so the count of bytes sent is what tells a
  // stop at the bound from a full download.
  EXPECT_EQ(RequestFileType(server.url() + "/api/v4/media/A1/filetype", settings, "t", "k"), "");
  EXPECT_LT(server.bodyBytesSent(), 64ULL * 1024 * 1024) << "the transfer ended at the bound";
  EXPECT_LT(PeakResidentBytes() - before, kMemoryAllowance);
}

}  // namespace
}  // namespace tokens_test
