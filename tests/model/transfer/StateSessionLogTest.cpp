// The record of one link state request.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "transfer/StateSessionLog.h"

namespace {

// The two addresses differ only in their host, so a record that swapped them would not match.
StateRequest Request() {
  StateRequest request;
  request.resourceURIText = "https://korvex.com/v4/media/42";
  request.url = "https://api.korvex.com/v4/media/42";
  return request;
}

TEST(StateSessionLogTest, RecordHasTheFieldsInOrder) {
  TransferResult result;
  result.code = CURLE_HTTP_RETURNED_ERROR;
  result.httpStatus = 404;
  // Chosen to show rounding to one decimal: 1.26 is written as 1.3, where cutting off would give
  // 1.2.
  result.totalTime = 1.26;
  const std::string record = FormatStateLogRecord(Request(), result, "{\"a\":1}");
  // The date varies, so only its shape is checked. libcurl's error text goes into the pattern
  // unescaped, which works as long as it holds no regex special characters.
  const std::regex expected(
      "Date: [A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} \\d{2}:\\d{2}:\\d{2} GMT\n"
      "Return Code: " +
      std::string(curl_easy_strerror(CURLE_HTTP_RETURNED_ERROR)) +
      "\n"
      "HTTP Response Code: 404\n"
      "Total time: 1\\.3\n"
      "Asset URI: https://korvex\\.com/v4/media/42\n"
      "State URI: https://api\\.korvex\\.com/v4/media/42\n\n"
      "\\{\"a\":1\\}\n\n\n\n");
  // Matches the whole record, so extra text before or after the fields fails too.
  EXPECT_TRUE(std::regex_match(record, expected)) << record;
}

TEST(StateSessionLogTest, EmptyAnswerSaysSo) {
  TransferResult result;  // total time not read: -1
  const std::string record = FormatStateLogRecord(Request(), result, "");
  EXPECT_NE(record.find("Total time: -1.0\n"), std::string::npos) << record;
  const std::string tail = "\n\nNo information returned!\n\n\n\n";
  // Must stop the test when it fails: on a shorter record the subtraction below would wrap around
  // and substr would throw.
  ASSERT_GE(record.size(), tail.size());
  EXPECT_EQ(record.substr(record.size() - tail.size()), tail);
}

}  // namespace
