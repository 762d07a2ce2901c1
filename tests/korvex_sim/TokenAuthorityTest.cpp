#include "korvex_sim/Clock.h"
#include "korvex_sim/TokenAuthority.h"

#include <gtest/gtest.h>

namespace {

using korvex_sim::RefreshOutcome;
using korvex_sim::TokenCheck;

class TokenAuthorityTest : public ::testing::Test {
protected:
    korvex_sim::Clock clock_;
    korvex_sim::TokenAuthority authority_{clock_};
};

TEST_F(TokenAuthorityTest, IssuedAccessTokenIsValidUntilItsLifetimeEnds) {
    authority_.SetAccessTokenLifetime(60);
    const auto tokens = authority_.Issue();
    EXPECT_NE(tokens.accessToken, tokens.refreshToken);
    EXPECT_EQ(authority_.CheckAccessToken(tokens.accessToken), TokenCheck::Valid);
    clock_.Advance(59);
    EXPECT_EQ(authority_.CheckAccessToken(tokens.accessToken), TokenCheck::Valid);
    clock_.Advance(1);
    EXPECT_EQ(authority_.CheckAccessToken(tokens.accessToken), TokenCheck::Expired);
}

TEST_F(TokenAuthorityTest, ChecksTellMissingUnknownRevokedAndExpired) {
    const auto revoked = authority_.Issue();
    const auto expired = authority_.Issue();
    ASSERT_TRUE(authority_.RevokeAccessToken(revoked.accessToken));
    ASSERT_TRUE(authority_.ExpireAccessToken(expired.accessToken));
    EXPECT_EQ(authority_.CheckAccessToken(""), TokenCheck::Missing);
    EXPECT_EQ(authority_.CheckAccessToken("never-issued"), TokenCheck::Unknown);
    EXPECT_EQ(authority_.CheckAccessToken(revoked.accessToken), TokenCheck::Revoked);
    EXPECT_EQ(authority_.CheckAccessToken(expired.accessToken), TokenCheck::Expired);
    EXPECT_FALSE(authority_.RevokeAccessToken("never-issued"));
}

TEST_F(TokenAuthorityTest, RedeemingRotatesAndSpendsTheRefreshToken) {
    const auto first = authority_.Issue();
    const auto grant = authority_.Redeem(first.refreshToken);
    ASSERT_EQ(grant.outcome, RefreshOutcome::Granted);
    EXPECT_NE(grant.tokens.refreshToken, first.refreshToken);
    EXPECT_NE(grant.tokens.accessToken, first.accessToken);
    EXPECT_EQ(authority_.CheckAccessToken(grant.tokens.accessToken), TokenCheck::Valid);
    EXPECT_EQ(authority_.Redeem(first.refreshToken).outcome, RefreshOutcome::Reused);
    EXPECT_EQ(authority_.Redeem(grant.tokens.refreshToken).outcome, RefreshOutcome::Granted);
    EXPECT_EQ(authority_.Redeem("never-issued").outcome, RefreshOutcome::Unknown);
}

TEST_F(TokenAuthorityTest, ExpiredAndRevokedRefreshTokensAreRefused) {
    const auto expired = authority_.Issue();
    const auto revoked = authority_.Issue();
    ASSERT_TRUE(authority_.ExpireRefreshToken(expired.refreshToken));
    ASSERT_TRUE(authority_.RevokeRefreshToken(revoked.refreshToken));
    EXPECT_EQ(authority_.Redeem(expired.refreshToken).outcome, RefreshOutcome::Expired);
    EXPECT_EQ(authority_.Redeem(revoked.refreshToken).outcome, RefreshOutcome::Revoked);
}

TEST_F(TokenAuthorityTest, RefreshLifetimeLimitsRefreshTokens) {
    authority_.SetRefreshTokenLifetime(100);
    const auto tokens = authority_.Issue();
    clock_.Advance(100);
    EXPECT_EQ(authority_.Redeem(tokens.refreshToken).outcome, RefreshOutcome::Expired);
}

TEST_F(TokenAuthorityTest, ClientAndKeyAreRefusedUntilConfigured) {
    EXPECT_FALSE(authority_.ClientMatches("", ""));
    EXPECT_FALSE(authority_.SubscriptionKeyMatches(""));
    authority_.SetClient("id", "secret");
    authority_.SetSubscriptionKey("key");
    EXPECT_TRUE(authority_.ClientMatches("id", "secret"));
    EXPECT_FALSE(authority_.ClientMatches("id", "secreT"));
    EXPECT_FALSE(authority_.ClientMatches("other", "secret"));
    EXPECT_TRUE(authority_.SubscriptionKeyMatches("key"));
    EXPECT_FALSE(authority_.SubscriptionKeyMatches("key2"));
}

TEST_F(TokenAuthorityTest, RegisteredPairBehavesLikeAnIssuedOne) {
    EXPECT_FALSE(authority_.Register({"", "refresh"}));
    ASSERT_TRUE(authority_.Register({"known-access", "known-refresh"}));
    EXPECT_EQ(authority_.CheckAccessToken("known-access"), TokenCheck::Valid);
    EXPECT_EQ(authority_.Redeem("known-refresh").outcome, RefreshOutcome::Granted);
}

TEST_F(TokenAuthorityTest, ExpireAllAccessTokensLeavesRefreshTokensUsable) {
    const auto tokens = authority_.Issue();
    authority_.ExpireAllAccessTokens();
    EXPECT_EQ(authority_.CheckAccessToken(tokens.accessToken), TokenCheck::Expired);
    EXPECT_EQ(authority_.Redeem(tokens.refreshToken).outcome, RefreshOutcome::Granted);
}

} // namespace
