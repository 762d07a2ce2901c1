// Secrets never reach the logs: proxy credentials and authorization headers.
#include <gtest/gtest.h>

#include <string>

#include "transfer/LogMasking.h"

namespace {

// Fixed texts go through two masking functions and the whole result is compared, so what must stay
// is checked along with what must vanish. Proxy credentials are cut at the first colon: `id:pa:ss`
// becomes `id:********`. Without a colon the whole text is masked, and an empty string stays
// empty. The parameterised test below treats header blocks the same way, one row per case.
TEST(MaskProxyCredentialsTest, KeepsTheIdAndMasksThePassword) {
  const std::pair<std::string, std::string> cases[] = {
      {"id:secret", "id:********"}, {"id:", "id:********"}, {":secret", ":********"},
      {"", ""},                     {"nocolon", "********"}, {"id:pa:ss", "id:********"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(MaskProxyCredentials(input), expected) << input;
}

struct HeaderCase {
  const char* name;
  std::string input;
  std::string expected;
};

class MaskAuthorizationHeadersTest : public ::testing::TestWithParam<HeaderCase> {};

// The mask is eight stars whatever the length of the value, even for an empty bearer, so it does
// not reveal how long the secret was.
TEST_P(MaskAuthorizationHeadersTest, MasksAuthorizationValues) {
  EXPECT_EQ(MaskAuthorizationHeaders(GetParam().input), GetParam().expected) << GetParam().name;
}

// The words Bearer and Basic survive in the letter case they came in; with another first word the
// entire value goes, so `s3cr3t value` leaves only the stars.
const HeaderCase kHeaderCases[] = {
    {"bearer in a request block",
     "GET /a HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer tok+en/=\r\nAccept: */*\r\n\r\n",
     "GET /a HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer ********\r\nAccept: */*\r\n\r\n"},
    {"proxy basic in a CONNECT", "CONNECT h:443 HTTP/1.1\r\nProxy-Authorization: Basic dXNlcjpwdw==\r\n\r\n",
     "CONNECT h:443 HTTP/1.1\r\nProxy-Authorization: Basic ********\r\n\r\n"},
    {"any letter case", "authorization: bearer abc\n", "authorization: bearer ********\n"},
    {"a value without scheme word is all secret", "Authorization: s3cr3t value\r\n",
     "Authorization: ********\r\n"},
    {"an unknown first word is not kept", "Authorization: s3cr3t\r\n", "Authorization: ********\r\n"},
    {"empty bearer", "Authorization: Bearer \r\n", "Authorization: Bearer ********\r\n"},
    {"no line end on the last line", "Authorization: Bearer abc", "Authorization: Bearer ********"},
    {"other headers and look-alikes untouched", "X-Authorization: a\r\nAuthorizationX: b\r\nHost: h\r\n",
     "X-Authorization: a\r\nAuthorizationX: b\r\nHost: h\r\n"},
    {"empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, MaskAuthorizationHeadersTest, ::testing::ValuesIn(kHeaderCases));

}  // namespace
