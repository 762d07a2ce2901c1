// Every answer kept in memory is bounded: a server answering a gibibyte
// (streamed from a small buffer, never held by the server) makes the
// download-URL request and the state request fail at their bounds, with and
// without HTTP logging, and the logs hold only a bounded prefix of the body.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>

#include "TransferTestSupport.h"
#include "transfer/CurlHandle.h"
#include "transfer/DownloadURLRequest.h"
#include "transfer/LogMasking.h"
#include "transfer/MemoryWriter.h"
#include "transfer/StateRequests.h"
#include "vctest/HostileServer.h"

namespace transfertest {
namespace {

// The process's peak resident memory so far, in bytes.
std::uint64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

// Far below the gibibyte an unbounded reader would hold (three with logging).
constexpr std::uint64_t kMemoryAllowance = 128ULL * 1024 * 1024;

class HugeAnswerTest : public TransferTest, public ::testing::WithParamInterface<bool> {
 protected:
  static vctest::HostileServer::Options GibibyteAnswer() {
    vctest::HostileServer::Options options;
    options.bodyPrefix = "{\"s3_file\":\"http://127.0.0.1/";
    options.declareLength = false;  // the bound is met while reading, not foretold
    return options;
  }
  bool logging() const { return GetParam(); }
};

TEST_P(HugeAnswerTest, TheDownloadURLAnswerFailsAtItsBound) {
  vctest::HostileServer server(GibibyteAnswer());
  DownloadRequest request = Download(server.url() + "/api/v4/media/A1/download/?type=original");
  request.log = logging();
  request.token = "t";
  const std::uint64_t before = PeakResidentBytes();
  std::string body;
  const TransferResult result = PerformDownloadURLRequest(request, body);
  EXPECT_FALSE(result.Usable());
  EXPECT_EQ(result.code, CURLE_WRITE_ERROR) << curl_easy_strerror(result.code);
  EXPECT_LE(body.size(), kSmallAnswerLimit);
  EXPECT_LT(server.bodyBytesSent(), 64ULL * 1024 * 1024) << "the transfer ended at the bound, not at the end";
  EXPECT_LT(PeakResidentBytes() - before, kMemoryAllowance);
  const std::string log = LogText("VCHTTPDownload.log");
  if (logging()) {
    EXPECT_NE(log.find("Downdload URL Info: {\"s3_file\""), std::string::npos) << log.substr(0, 2000);
    EXPECT_LT(log.size(), kLoggedBodyPrefix + 64 * 1024) << "a prefix of the body, not the body";
    EXPECT_NE(log.find("more bytes not logged]"), std::string::npos);
  } else {
    EXPECT_EQ(log, "");
  }
}

TEST_P(HugeAnswerTest, TheStateAnswerFailsAtItsBound) {
  vctest::HostileServer server(GibibyteAnswer());
  StateRequest request = State(server.url() + "/api/v4/media/A1/?versions=0");
  request.log = logging();
  const std::uint64_t before = PeakResidentBytes();
  CurlHandle handle = MakeCurlHandle();
  std::string body;
  const TransferResult result = PerformJSONStateRequest(handle.get(), request, [] { return std::string("t"); }, body);
  EXPECT_FALSE(result.Usable());
  EXPECT_EQ(result.code, CURLE_WRITE_ERROR) << curl_easy_strerror(result.code);
  EXPECT_LE(body.size(), kStateAnswerLimit);
  EXPECT_LT(PeakResidentBytes() - before, kMemoryAllowance);
  const std::string log = LogText("VCHTTPState.log");
  if (logging()) {
    EXPECT_NE(log.find("{\"s3_file\""), std::string::npos);
    EXPECT_LT(log.size(), kLoggedBodyPrefix + 64 * 1024) << "a prefix of the body, not the body";
  } else {
    EXPECT_EQ(log, "");
  }
}

TEST_F(TransferTest, AnAnswerDeclaringALengthPastItsBoundIsRefusedBeforeAnythingIsKept) {
  vctest::HostileServer::Options options;
  options.bodyPrefix = "{\"s3_file\":\"";
  vctest::HostileServer server(options);
  std::string body;
  const TransferResult download = PerformDownloadURLRequest(Download(server.url() + "/download/"), body);
  EXPECT_EQ(download.code, CURLE_WRITE_ERROR) << curl_easy_strerror(download.code);
  EXPECT_EQ(body, "");
  CurlHandle handle = MakeCurlHandle();
  const TransferResult state =
      PerformJSONStateRequest(handle.get(), State(server.url() + "/state/"), [] { return std::string("t"); }, body);
  EXPECT_EQ(state.code, CURLE_WRITE_ERROR) << curl_easy_strerror(state.code);
  EXPECT_EQ(body, "");
}

INSTANTIATE_TEST_SUITE_P(Logging, HugeAnswerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Logged" : "Unlogged"; });

}  // namespace
}  // namespace transfertest
