// The token functions against the Korvex simulator over http and https,
// and against canned answers for the answer edge cases.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "TokenTestSupport.h"
#include "korvex/KorvexDefaults.h"
#include "links/TokenFunctions.h"
#include "config/TransferSettings.h"

namespace tokens_test {
namespace {

// Gives each test its own simulator and a freshly issued pair of tokens. TokenStore is one object
// for the whole process, so what a test leaves in it would reach the next one. That is why the
// tokens are reset before every test and the stall limit both before and after.
class TokenRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TokenStore::Instance().SetRefreshStallSeconds(kDefaultStallTimeout);
    tokens_ = sim_.simulator().IssueTokens();
    ResetTokenStore(tokens_.accessToken, tokens_.refreshToken);
  }
  void TearDown() override { TokenStore::Instance().SetRefreshStallSeconds(kDefaultStallTimeout); }

  RunningSimulator sim_;
  korvex_sim::TokenPair tokens_;
};

TEST_F(TokenRefreshTest, RenewalRotatesBothTokensAndHandsThemToThePacket) {
  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpAccountURL());
  ASSERT_TRUE(RenewAfterRejection(packet));

  const TokenValues store = StoreValues();
  EXPECT_NE(store.accessToken, tokens_.accessToken);
  EXPECT_NE(store.refreshToken, tokens_.refreshToken);
  EXPECT_EQ(packet.GetAccessToken(), store.accessToken);
  EXPECT_EQ(packet.GetRefreshToken(), store.refreshToken);
  // The flags tell the packet's user which values differ from those it came with, so a renewal
  // must set both.
  EXPECT_TRUE(packet.HasChanged(HTTPLinkResourceStatePacket::Change::kAccessToken));
  EXPECT_TRUE(packet.HasChanged(HTTPLinkResourceStatePacket::Change::kRefreshToken));
  EXPECT_FALSE(packet.TokenRefreshFailed());

  // The new access token works; the old refresh token is spent.
  HTTPLinkResourceStatePacket again = MakePacket(sim_.HttpAccountURL());
  // `again` was made after the renewal and carries the new access token, so the store keeps that
  // token and gets only the old refresh token back. With a different access token in the store the
  // packet would simply take it, and no second request would be made.
  ResetTokenStore(store.accessToken, tokens_.refreshToken);
  EXPECT_FALSE(RenewAfterRejection(again));
  EXPECT_TRUE(again.TokenRefreshFailed());
  // The count includes the refused request.
  EXPECT_EQ(sim_.RefreshRequestCount(), 2);
}

TEST_F(TokenRefreshTest, RefusedRenewalKeepsTheOldTokensAndMarksThePacket) {
  sim_.simulator().RevokeRefreshToken(tokens_.refreshToken);
  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpAccountURL());
  EXPECT_FALSE(RenewAfterRejection(packet));
  EXPECT_TRUE(packet.TokenRefreshFailed());
  EXPECT_FALSE(packet.HasChanged(HTTPLinkResourceStatePacket::Change::kAccessToken));
  const TokenValues store = StoreValues();
  EXPECT_EQ(store.accessToken, tokens_.accessToken);
  EXPECT_EQ(store.refreshToken, tokens_.refreshToken);
  // One request only: a refusal is not tried again.
  EXPECT_EQ(sim_.RefreshRequestCount(), 1);
}

TEST_F(TokenRefreshTest, FreshTokenIsUsedWithoutARequestAndAnOldOneIsRenewed) {
  HTTPLinkResourceStatePacket fresh = MakePacket(sim_.HttpAccountURL());
  // The last argument is the token's age in seconds. At 3299 the token is used as it is, at 3301
  // it is renewed, so the limit lies between the two.
  ResetTokenStore(tokens_.accessToken, tokens_.refreshToken, 3299);
  EXPECT_TRUE(EnsureFreshToken(fresh));
  EXPECT_EQ(sim_.RefreshRequestCount(), 0);

  ResetTokenStore(tokens_.accessToken, tokens_.refreshToken, 3301);
  HTTPLinkResourceStatePacket old = MakePacket(sim_.HttpAccountURL());
  EXPECT_TRUE(EnsureFreshToken(old));
  EXPECT_EQ(sim_.RefreshRequestCount(), 1);
  EXPECT_NE(old.GetAccessToken(), tokens_.accessToken);
}

TEST_F(TokenRefreshTest, EmptyRefreshTokenFailsWithoutARequest) {
  // At 4000 seconds a renewal is due, but without a refresh token there is nothing to send.
  // UseStoredTokens() refuses such a store as well.
  ResetTokenStore(tokens_.accessToken, "", 4000);
  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpAccountURL());
  EXPECT_FALSE(EnsureFreshToken(packet));
  EXPECT_TRUE(packet.TokenRefreshFailed());
  EXPECT_FALSE(UseStoredTokens(packet));
  EXPECT_EQ(sim_.RefreshRequestCount(), 0);
}

// The two threads are played one after the other. Both packets are made with the old access token;
// after the first renewal the store's token differs from the second packet's, which is taken as a
// sign that someone else has renewed, so no further request is sent.
TEST_F(TokenRefreshTest, SecondRejectedThreadTakesTheTokenTheFirstRenewed) {
  HTTPLinkResourceStatePacket first = MakePacket(sim_.HttpAccountURL());
  HTTPLinkResourceStatePacket second = MakePacket(sim_.HttpAccountURL());
  ASSERT_TRUE(RenewAfterRejection(first));
  ASSERT_TRUE(RenewAfterRejection(second));
  EXPECT_EQ(second.GetAccessToken(), first.GetAccessToken());
  EXPECT_EQ(sim_.RefreshRequestCount(), 1);
}

// Sent unencoded, the ampersand would cut the field short and the plus would arrive as a blank.
// The simulator would then see an unknown token and refuse, so its acceptance proves the encoding.
TEST_F(TokenRefreshTest, ReservedCharactersInTokensReachTheServerIntact) {
  const korvex_sim::TokenPair odd{"acc+ess&t=o/k", "ref+resh&t=o/k=="};
  ASSERT_TRUE(sim_.simulator().RegisterTokens(odd));
  ResetTokenStore(odd.accessToken, odd.refreshToken);
  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpAccountURL());
  EXPECT_TRUE(RenewAfterRejection(packet));
  EXPECT_FALSE(packet.TokenRefreshFailed());
}

TEST_F(TokenRefreshTest, UseStoredTokensCopiesTheStoreAndFlagsOnlyChanges) {
  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpAccountURL());
  ASSERT_TRUE(UseStoredTokens(packet));
  // MakePacket() has already filled the packet with the store's tokens, so copying them again
  // changes nothing and sets no flag.
  EXPECT_FALSE(packet.HasAnyChange());
  ResetTokenStore("other", tokens_.refreshToken);
  ASSERT_TRUE(UseStoredTokens(packet));
  EXPECT_EQ(packet.GetAccessToken(), "other");
  EXPECT_TRUE(packet.HasChanged(HTTPLinkResourceStatePacket::Change::kAccessToken));
  EXPECT_FALSE(packet.HasChanged(HTTPLinkResourceStatePacket::Change::kRefreshToken));
}

struct CertificateCase {
  const char* name;
  bool verify;
  bool renewed;
};

// The parameter comes from WithParamInterface because TokenRefreshTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class TokenRefreshHttpsTest : public TokenRefreshTest, public ::testing::WithParamInterface<CertificateCase> {};

TEST_P(TokenRefreshHttpsTest, UntrustedServerCertificateIsRefusedOnlyWhenVerifying) {
  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpsAccountURL(), GetParam().verify);
  EXPECT_EQ(RenewAfterRejection(packet), GetParam().renewed);
  EXPECT_EQ(packet.TokenRefreshFailed(), !GetParam().renewed);
  // With verification on, the TLS handshake fails before any HTTP request is sent, so the
  // simulator counts none.
  EXPECT_EQ(sim_.RefreshRequestCount(), GetParam().renewed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Certificates, TokenRefreshHttpsTest,
                         ::testing::Values(CertificateCase{"VerifyOn", true, false},
                                           CertificateCase{"VerifyOff", false, true}),
                         [](const ::testing::TestParamInfo<CertificateCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TokenRefreshTest, StalledRenewalAbortsAndReleasesTheLock) {
  korvex_sim::Fault stall;
  stall.kind = korvex_sim::FaultKind::Stall;
  stall.pathPrefix = kTokenPath;
  stall.duration = std::chrono::milliseconds(-1);
  // AddFault() answers 0 when it does not take the fault; without the stall the renewal below
  // would succeed.
  ASSERT_NE(sim_.simulator().AddFault(stall), 0u);
  // One second keeps the test short. TearDown() puts the default back for the tests that follow.
  TokenStore::Instance().SetRefreshStallSeconds(1);

  HTTPLinkResourceStatePacket packet = MakePacket(sim_.HttpAccountURL());
  EXPECT_FALSE(RenewAfterRejection(packet));
  EXPECT_TRUE(packet.TokenRefreshFailed());
  EXPECT_TRUE(UseStoredTokens(packet));  // the lock is free again
  // A renewal that was cut off must leave the old refresh token in place, so that a later attempt
  // can still use it.
  EXPECT_EQ(StoreValues().refreshToken, tokens_.refreshToken);
}

// Answers the service might give, served by a canned server.
struct AnswerCase {
  const char* name;
  int status;
  std::string body;
  bool renewed;
};

class CannedAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// The age of 4000 seconds forces a request in each case, so the outcome depends only on the canned
// status and body. After a failure the store must still hold the old pair whole, not one old and
// one new token.
TEST_P(CannedAnswerTest, OnlyAnAnswerWithBothTokensRenews) {
  CannedTokenServer server(GetParam().status, GetParam().body);
  ResetTokenStore("OLDA", "OLDR", 4000);
  HTTPLinkResourceStatePacket packet = MakePacket(server.AccountURL());
  EXPECT_EQ(EnsureFreshToken(packet), GetParam().renewed);
  EXPECT_EQ(server.RequestCount(), 1);
  const TokenValues store = StoreValues();
  if (GetParam().renewed) {
    EXPECT_EQ(store.accessToken, "NEWA");
    EXPECT_EQ(store.refreshToken, "NEWR");
  } else {
    EXPECT_TRUE(packet.TokenRefreshFailed());
    EXPECT_EQ(store.accessToken, "OLDA");
    EXPECT_EQ(store.refreshToken, "OLDR");
    EXPECT_FALSE(packet.HasChanged(HTTPLinkResourceStatePacket::Change::kAccessToken));
  }
}

// "Refused" carries the same body as "BothTokens" and differs only in the status 400, which shows
// that a well-formed body alone does not renew. The blank after the colon in the second case makes
// the access token unreadable.
INSTANTIATE_TEST_SUITE_P(
    Answers, CannedAnswerTest,
    ::testing::Values(AnswerCase{"BothTokens", 200, R"({"access_token":"NEWA","refresh_token":"NEWR"})", true},
                      AnswerCase{"BlankBeforeAccessToken", 200, R"({"access_token": "NEWA","refresh_token":"NEWR"})",
                                 false},
                      AnswerCase{"NoRefreshToken", 200, R"({"access_token":"NEWA"})", false},
                      AnswerCase{"EmptyBody", 200, "", false},
                      AnswerCase{"Refused", 400, R"({"access_token":"NEWA","refresh_token":"NEWR"})", false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(RefreshBodyOnTheWireTest, PanelSetEmptyClientSecretIsSentEmpty) {
  CannedTokenServer server(200, R"({"access_token":"NEWA","refresh_token":"NEWR"})");
  ResetTokenStore("OLDA", "OLD+R", 4000);
  // The temporary from Lock() lives until the end of this statement. Kept in a variable it would
  // still hold the lock when EnsureFreshToken() needs it.
  TokenStore::Instance().Lock().values().clientSecret.clear();
  HTTPLinkResourceStatePacket packet = MakePacket(server.AccountURL());
  ASSERT_TRUE(EnsureFreshToken(packet));
  const std::string body = server.LastBody();
  // The raw search proves that the key itself was sent; the check of the field's value after it
  // then shows that nothing follows the equals sign.
  EXPECT_NE(body.find("&client_secret="), std::string::npos) << body;
  EXPECT_EQ(FormField(body, "client_secret"), "");
  EXPECT_EQ(FormField(body, "refresh_token"), "OLD+R");
  EXPECT_EQ(FormField(body, "client_id"), kDefaultKorvexClientID);
}

}  // namespace
}  // namespace tokens_test
