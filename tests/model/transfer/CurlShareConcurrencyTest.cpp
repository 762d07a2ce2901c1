// The connection share of state-check handles against a real nginx, which
// numbers its connections ($connection, sent back in a header): checks made
// one after another on fresh handles reuse their thread's connection, so a
// few workers making many checks open about as many connections as there
// are workers; a share handed from one thread to the next keeps its
// connection too.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TransferTestSupport.h"
#include "transfer/CurlShare.h"
#include "transfer/StateRequests.h"

namespace transfertest {
namespace {

constexpr int kWorkers = 4;
constexpr int kChecksPerWorker = 25;

// The connection number nginx put into the answer's headers, or "".
std::string ConnectionOf(const std::string& headers) {
  const std::string key = "X-Connection: ";
  const std::size_t start = headers.find(key);
  if (start == std::string::npos) return "";
  return headers.substr(start + key.size(), headers.find("\r\n", start) - start - key.size());
}

class CurlShareTest : public TransferTest {
 protected:
  static void SetUpTestSuite() {
    authority_ = std::make_unique<vctest::TestCertificateAuthority>();
    nginx_ = StartNginxWithTLS(*authority_, "add_header X-Connection $connection;\n");
    nginx_->writeDocument("asset.txt", "content\n");
  }
  static void TearDownTestSuite() {
    nginx_.reset();
    authority_.reset();
  }

  // One check as a state check makes it: a fresh handle from `share` (or a
  // handle of its own without one), one header request. The connection
  // number, or "" when the request failed.
  static std::string Check(const CurlShare* share, const std::string& url) {
    CurlHandle handle = share != nullptr ? share->MakeHandle() : MakeCurlHandle();
    StateRequest request = State(url, url.rfind("https", 0) == 0);
    request.verifyCertificate = false;  // the throwaway authority is not trusted
    std::string headers;
    const TransferResult result = PerformHeaderStateRequest(handle.get(), request, headers);
    return result.code == CURLE_OK ? ConnectionOf(headers) : "";
  }

  static std::unique_ptr<vctest::TestCertificateAuthority> authority_;
  static std::unique_ptr<vctest::NginxServer> nginx_;
};

std::unique_ptr<vctest::TestCertificateAuthority> CurlShareTest::authority_;
std::unique_ptr<vctest::NginxServer> CurlShareTest::nginx_;

TEST_F(CurlShareTest, WorkersWithAShareEachOpenOneConnection) {
  struct Case {
    const char* what;
    bool https;
    bool shared;
    std::size_t connections;
  };
  for (const Case& testCase : {Case{"http, shared", false, true, kWorkers}, Case{"https, shared", true, true, kWorkers},
                               Case{"http, a handle on its own", false, false, kWorkers * kChecksPerWorker}}) {
    SCOPED_TRACE(testCase.what);
    const std::string url = (testCase.https ? nginx_->httpsUrl() : nginx_->url()) + "/asset.txt";
    std::mutex mutex;
    std::set<std::string> connections;
    int failures = 0;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
      workers.emplace_back([&] {
        // The worker's processor owns its share for as long as it runs.
        std::unique_ptr<CurlShare> share = testCase.shared ? std::make_unique<CurlShare>() : nullptr;
        for (int check = 0; check < kChecksPerWorker; ++check) {
          const std::string connection = Check(share.get(), url);
          std::lock_guard lock(mutex);
          if (connection.empty()) ++failures;
          connections.insert(connection);
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(connections.size(), testCase.connections);
  }
}

TEST_F(CurlShareTest, AShareHandedFromThreadToThreadKeepsItsConnection) {
  CurlShare share;
  ASSERT_TRUE(share.IsShared());
  std::set<std::string> connections;
  for (int turn = 0; turn < 4; ++turn) {
    std::thread([&] { connections.insert(Check(&share, nginx_->url() + "/asset.txt")); }).join();
  }
  EXPECT_EQ(connections.size(), 1u);
  EXPECT_FALSE(connections.count(""));
}

}  // namespace
}  // namespace transfertest
