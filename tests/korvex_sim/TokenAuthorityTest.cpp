/*
 * Checks how token pairs are issued, checked, redeemed, expired and revoked, and how the clock
 * behind their lifetimes moves. The fixture gives each test a new clock and an authority built on
 * it, so a test ages tokens by advancing the clock instead of waiting. Access tokens are judged by
 * CheckAccessToken, refresh tokens by the outcome of Redeem. Since a granted Redeem spends its
 * token, the order of calls within a test matters.
 */
#include "korvex_sim/Clock.h"
#include "korvex_sim/TokenAuthority.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using korvex_sim::RefreshOutcome;
using korvex_sim::TokenCheck;

class TokenAuthorityTest : public ::testing::Test {
protected:
    korvex_sim::Clock clock_;
    // Must stay declared after clock_: members are initialised in declaration order, and the
    // authority is built from the clock.
    korvex_sim::TokenAuthority authority_{clock_};
};

TEST_F(TokenAuthorityTest, IssuedAccessTokenIsValidUntilItsLifetimeEnds) {
    // Set before Issue so that the token is issued under the short lifetime. The end is exclusive:
    // at age 59 the token is valid, at age 60 it has expired.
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
    // Two separate pairs, so that each token is in one state and the order of the authority's
    // checks does not decide the answer.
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
    // Presenting a spent token again gives Reused rather than Unknown, so spent tokens are
    // remembered. The reuse does not harm the successor, which the next line still redeems.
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
    // An age equal to the lifetime already counts as expired, as for access tokens.
    clock_.Advance(100);
    EXPECT_EQ(authority_.Redeem(tokens.refreshToken).outcome, RefreshOutcome::Expired);
}

TEST_F(TokenAuthorityTest, ClientAndKeyAreRefusedUntilConfigured) {
    // Empty values would equal an unset client or key in a plain comparison; these calls require
    // that nothing matches before configuration.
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
    // A pair with an empty access token is refused. CheckAccessToken answers Missing for an empty
    // string, so such a token could not be told from an absent one.
    EXPECT_FALSE(authority_.Register({"", "refresh"}));
    ASSERT_TRUE(authority_.Register({"known-access", "known-refresh"}));
    EXPECT_EQ(authority_.CheckAccessToken("known-access"), TokenCheck::Valid);
    EXPECT_EQ(authority_.Redeem("known-refresh").outcome, RefreshOutcome::Granted);
}

// Issued tokens hold the characters a form body or URL must encode, in the
// shape RFC 6750 allows a bearer token ("=" only at the end).
TEST_F(TokenAuthorityTest, IssuedTokensHoldPlusSlashAndTrailingEquals) {
    const auto issued = authority_.Issue();
    const auto granted = authority_.Redeem(issued.refreshToken).tokens;
    for (const std::string& token : {issued.accessToken, issued.refreshToken, granted.accessToken, granted.refreshToken}) {
        EXPECT_NE(token.find('+'), std::string::npos) << token;
        EXPECT_NE(token.find('/'), std::string::npos) << token;
        // Must stop the test here: calling back() on an empty string is undefined behaviour.
        ASSERT_FALSE(token.empty());
        EXPECT_EQ(token.back(), '=') << token;
        const auto firstEquals = token.find('=');
        // From the first "=" on, nothing but "=" may follow. For "a+/==" the search finds nothing
        // and passes; for "a=b=" it finds "b" at index 2 and fails.
        EXPECT_EQ(token.find_first_not_of('=', firstEquals), std::string::npos) << token;
        EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~+/="),
                  std::string::npos)
            << token;
    }
    EXPECT_NE(issued.accessToken, granted.accessToken);
}

TEST_F(TokenAuthorityTest, LifetimesOutsideTheClockRangeAreRefused) {
    // One value below the range, one just above it, and the largest integer, where adding the
    // lifetime to the current time would overflow.
    for (const std::int64_t seconds : {std::int64_t{-1}, korvex_sim::Clock::kLatestSeconds + 1,
                                       std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_FALSE(authority_.SetAccessTokenLifetime(seconds)) << seconds;
        EXPECT_FALSE(authority_.SetRefreshTokenLifetime(seconds)) << seconds;
    }
    // The refused values left the default hour in place.
    const auto tokens = authority_.Issue();
    // The default shows at its edge: valid at 3,599 seconds, expired at 3,600.
    clock_.Advance(3599);
    EXPECT_EQ(authority_.CheckAccessToken(tokens.accessToken), TokenCheck::Valid);
    clock_.Advance(1);
    EXPECT_EQ(authority_.CheckAccessToken(tokens.accessToken), TokenCheck::Expired);
}

TEST(ClockTest, AdvancesOnlyForwardAndNotPastTheLastShowableTime) {
    korvex_sim::Clock clock;
    const std::int64_t start = clock.NowSeconds();
    EXPECT_FALSE(clock.Advance(-1));
    EXPECT_FALSE(clock.Advance(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(clock.Advance(korvex_sim::Clock::kLatestSeconds));
    // The refused calls must not have moved the clock; the one second allows for time that passes
    // while the test runs.
    EXPECT_LE(clock.NowSeconds() - start, 1);
    EXPECT_TRUE(clock.Advance(1000));
    EXPECT_GE(clock.NowSeconds() - start, 1000);
    // Up to the last second is fine, one more is not.
    EXPECT_TRUE(clock.Advance(korvex_sim::Clock::kLatestSeconds - clock.NowSeconds() - 5));
    // The jump above left about 5 seconds before the limit, so 10 more would pass it. The call
    // must be refused whole, not cut down to the limit.
    EXPECT_FALSE(clock.Advance(10));
    EXPECT_LE(clock.NowSeconds(), korvex_sim::Clock::kLatestSeconds);
}

TEST_F(TokenAuthorityTest, ExpireAllAccessTokensLeavesRefreshTokensUsable) {
    const auto tokens = authority_.Issue();
    authority_.ExpireAllAccessTokens();
    EXPECT_EQ(authority_.CheckAccessToken(tokens.accessToken), TokenCheck::Expired);
    EXPECT_EQ(authority_.Redeem(tokens.refreshToken).outcome, RefreshOutcome::Granted);
}

// Revoking a family reaches the pairs redeemed from it too, and nothing else.
TEST_F(TokenAuthorityTest, RevokingAFamilyReachesItsRotatedPairs) {
    const auto first = authority_.IssueInFamily("code-1");
    const auto rotated = authority_.Redeem(first.refreshToken);
    ASSERT_EQ(rotated.outcome, RefreshOutcome::Granted);
    const auto other = authority_.Issue();
    // Two pairs of two tokens make 4. The count includes the first refresh token, although
    // redeeming has already spent it.
    EXPECT_EQ(authority_.RevokeFamily("code-1"), 4u);
    EXPECT_EQ(authority_.CheckAccessToken(first.accessToken), TokenCheck::Revoked);
    EXPECT_EQ(authority_.CheckAccessToken(rotated.tokens.accessToken), TokenCheck::Revoked);
    EXPECT_EQ(authority_.Redeem(rotated.tokens.refreshToken).outcome, RefreshOutcome::Revoked);
    EXPECT_EQ(authority_.CheckAccessToken(other.accessToken), TokenCheck::Valid);
    EXPECT_EQ(authority_.RevokeFamily(""), 0u) << "pairs without a family are no family";
}

} // namespace
