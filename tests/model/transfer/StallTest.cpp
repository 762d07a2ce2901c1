// No transfer hangs forever: a server that accepts and never answers makes
// every request kind give up after the stall bound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SilentServer.h"
#include "TransferTestSupport.h"
#include "transfer/ContentDownload.h"
#include "transfer/CurlHandle.h"
#include "transfer/DownloadURLRequest.h"
#include "transfer/StateRequests.h"

namespace transfertest {
namespace {

// Short, because each of the four request kinds below waits it out in full.
constexpr uint32 kStallBound = 2;

// Points every request at a server that accepts and stays silent, so connecting succeeds and only
// the wait for an answer can end the transfer.
class StallTest : public TransferTest {
 protected:
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.port()) + "/asset"; }

  DownloadRequest StalledDownload() const {
    DownloadRequest request = Download(Url());
    request.settings.transferTimeout = 0;  // no limit of its own: only the stall bound ends it
    request.settings.stallTimeout = kStallBound;
    return request;
  }
  StateRequest StalledState() const {
    StateRequest request = State(Url());
    request.stallTimeout = kStallBound;
    return request;
  }

  // A plain member, not static: each test gets its own server and a connection count from zero.
  SilentServer server_;
};

TEST_F(StallTest, EveryRequestKindAbortsWhenNothingArrives) {
  // Wraps the four request functions, which differ in their parameters, as calls without
  // arguments, so one loop can apply the same checks.
  struct Kind {
    const char* name;
    std::function<TransferResult()> run;
  };
  const Kind kinds[] = {
      {"content download", [&] { return PerformContentDownload(StalledDownload()); }},
      {"download-URL request",
       [&] {
         std::string body;
         return PerformDownloadURLRequest(StalledDownload(), body);
       }},
      {"JSON state request",
       [&] {
         CurlHandle handle = MakeCurlHandle();
         std::string body;
         // The token source answers at once, so the time-out cannot come from waiting for a token.
         return PerformJSONStateRequest(handle.get(), StalledState(), [] { return std::string("t"); }, body);
       }},
      {"header state request",
       [&] {
         CurlHandle handle = MakeCurlHandle();
         std::string headers;
         return PerformHeaderStateRequest(handle.get(), StalledState(), headers);
       }},
  };
  for (const Kind& kind : kinds) {
    // The server is shared by the four kinds, so each compares with the count before its own run.
    const int acceptedBefore = server_.accepted();
    const TransferResult result = kind.run();
    EXPECT_EQ(result.code, CURLE_OPERATION_TIMEDOUT) << kind.name << ": " << curl_easy_strerror(result.code);
    // A time-out alone could also mean that no connection was made; a higher count proves the
    // request got as far as the silent server.
    EXPECT_GT(server_.accepted(), acceptedBefore) << kind.name << " never reached the server";
  }
}

}  // namespace
}  // namespace transfertest
