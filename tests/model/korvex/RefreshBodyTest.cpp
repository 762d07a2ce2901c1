// The refresh grant's form body: reserved characters are form-encoded,
// unreserved ones travel byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "korvex/TokenRefreshRequest.h"
#include "transfer/CurlHandle.h"

namespace {

struct BodyCase {
  const char* name;
  std::string refreshToken;
  std::string clientSecret;
  std::string expectedBody;
};

class RefreshBodyTest : public ::testing::TestWithParam<BodyCase> {};

// The whole body is compared, so the order of the four fields is fixed as well as their encoding.
// The handle is only passed to the builder; the test makes no transfer.
TEST_P(RefreshBodyTest, EncodesOnlyWhatFormsNeed) {
  CurlHandle handle = MakeCurlHandle();
  ASSERT_TRUE(handle);
  RefreshRequest request;
  request.refreshToken = GetParam().refreshToken;
  request.clientID = "d41c7e62-83fa";
  request.clientSecret = GetParam().clientSecret;
  std::string body;
  ASSERT_TRUE(BuildRefreshBody(handle.get(), request, body));
  EXPECT_EQ(body, GetParam().expectedBody);
}

// A plus must become %2B, since a form reader takes a bare plus for a blank, and a blank itself
// becomes %20. The two bytes C3 A4 of one UTF-8 letter are encoded one by one as %C3%A4. An empty
// secret keeps its key, so the body ends in "client_secret=".
INSTANTIATE_TEST_SUITE_P(
    Tokens, RefreshBodyTest,
    ::testing::Values(
        BodyCase{"UnreservedByteForByte", "Ab9-._~z", "s3cr-et",
                 "grant_type=refresh_token&refresh_token=Ab9-._~z&client_id=d41c7e62-83fa&client_secret=s3cr-et"},
        BodyCase{"ReservedEncoded", "a+b&c=d/e", "x y%",
                 "grant_type=refresh_token&refresh_token=a%2Bb%26c%3Dd%2Fe&client_id=d41c7e62-83fa&client_secret=x%20y%25"},
        BodyCase{"EmptySecretSentEmpty", "r", "",
                 "grant_type=refresh_token&refresh_token=r&client_id=d41c7e62-83fa&client_secret="},
        BodyCase{"NonASCIIAsUTF8Bytes", "\xC3\xA4", "s",
                 "grant_type=refresh_token&refresh_token=%C3%A4&client_id=d41c7e62-83fa&client_secret=s"}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

}  // namespace
