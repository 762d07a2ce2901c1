// Download-URL requests against a real nginx: body to memory, the bearer
// header, the status, and the record in the download log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TransferTestSupport.h"
#include "transfer/DownloadURLRequest.h"
#include "vctest/NginxServer.h"

namespace transfertest {
namespace {

// One nginx with three fixed locations serves the suite, and a table compares the code, status and
// body of each transfer with what that location answers. nginx itself checks the bearer header, so
// a 200 from /download shows that the token arrived in the right form. The second test repeats the
// successful request with logging on and searches the record for single lines. The token constant
// goes into both the server configuration and the requests, so the two sides cannot drift apart.
const std::string kToken = "access-7f3a";

class DownloadURLRequestTest : public TransferTest {
 protected:
  static void SetUpTestSuite() {
    vctest::NginxServer::Options options;
    // /moved leads to /download, which checks the header again, so that row reaches 200 only if
    // the token is also sent after the redirect.
    options.serverDirectives =
        "location = /download { default_type application/json;\n"
        "  if ($http_authorization != \"Bearer " + kToken + "\") { return 401; }\n"
        "  return 200 '{\"s3_file\":\"http://127.0.0.1/file\"}'; }\n"
        "location = /moved { return 302 /download; }\n"
        "location = /nokey { default_type application/json; return 200 '{\"other\":1}'; }\n";
    nginx_ = std::make_unique<vctest::NginxServer>(options);
  }
  static void TearDownTestSuite() { nginx_.reset(); }

  static std::unique_ptr<vctest::NginxServer> nginx_;
};

std::unique_ptr<vctest::NginxServer> DownloadURLRequestTest::nginx_;

struct AnswerCase {
  const char* path;
  std::string token;
  // libcurl gives CURLE_HTTP_RETURNED_ERROR when it is told to fail on statuses from 400 up. In
  // the 401 row the page nginx sends with the error must not end up in the body.
  CURLcode expectCode;
  long expectStatus;
  std::string expectBody;
};

TEST_F(DownloadURLRequestTest, AnswersAsTheServerDoes) {
  const AnswerCase cases[] = {
      {"/download", kToken, CURLE_OK, 200, "{\"s3_file\":\"http://127.0.0.1/file\"}"},
      {"/moved", kToken, CURLE_OK, 200, "{\"s3_file\":\"http://127.0.0.1/file\"}"},
      {"/download", "wrong", CURLE_HTTP_RETURNED_ERROR, 401, ""},
      // A body without the expected key is the caller's failure, not the transfer's.
      {"/nokey", kToken, CURLE_OK, 200, "{\"other\":1}"},
  };
  for (const AnswerCase& c : cases) {
    DownloadRequest request = Download(nginx_->url() + c.path);
    request.token = c.token;
    // Declared inside the loop, so a row cannot pass or fail because of text left by the row
    // before it.
    std::string body;
    const TransferResult result = PerformDownloadURLRequest(request, body);
    EXPECT_EQ(result.code, c.expectCode) << c.path;
    EXPECT_EQ(result.httpStatus, c.expectStatus) << c.path;
    EXPECT_EQ(result.Usable(), c.expectCode == CURLE_OK) << c.path;
    EXPECT_EQ(body, c.expectBody) << c.path;
  }
}

TEST_F(DownloadURLRequestTest, LogRecordUsesItsOwnWordingAndMasksTheToken) {
  DownloadRequest request = Download(nginx_->url() + "/download");
  request.token = kToken;
  request.log = true;
  std::string body;
  // The body becomes part of an expected log line below, so the test stops here if the request
  // failed.
  ASSERT_EQ(PerformDownloadURLRequest(request, body).code, CURLE_OK);
  const std::string log = LogText("VCHTTPDownload.log");
  // The lines are matched letter by letter, `Downdload` included, so a change to the log's wording
  // has to be made here too.
  for (const std::string& line : {std::string("Set auth header: 0\n"),
                                  std::string("Authorization header: Authorization: Bearer ********\n"),
                                  std::string("Set write option: 0\n"),
                                  "Downdload URL Info: " + body + "\n", std::string("***END HTTP SESSION LOG***\n\n")}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // The answer goes to memory, so a line about a file pointer has no place in this record.
  EXPECT_EQ(log.find("Valid file pointer"), std::string::npos);
  EXPECT_EQ(log.find(kToken), std::string::npos) << log;
}

}  // namespace
}  // namespace transfertest
