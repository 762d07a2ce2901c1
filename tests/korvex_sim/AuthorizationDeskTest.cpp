/*
 * Tests the desk that issues and redeems OAuth authorization codes with PKCE, by direct calls and
 * without a server. IssueCode binds a code to a client, a redirect URI and a challenge; Redeem
 * compares these with what the caller presents and reports a CodeOutcome. A code is good for one
 * attempt, successful or not, so each check needs a code of its own. The static checks for
 * challenges, verifiers and redirects are tested at their limits, and expiry is driven by the
 * shared clock.
 */
#include "korvex_sim/AuthorizationDesk.h"
#include "korvex_sim/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using korvex_sim::AuthorizationDesk;
using korvex_sim::AuthorizationRequest;
using korvex_sim::CodeOutcome;

// The example of RFC 7636, appendix B.
constexpr const char* kVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
// The unpadded base64url form of the verifier's SHA-256: 32 bytes give 43 characters.
constexpr const char* kChallenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
constexpr const char* kRedirect = "http://127.0.0.1:43117/callback";

class AuthorizationDeskTest : public ::testing::Test {
protected:
    // Issues a fresh code for alice, bound to the three constants above. Redeem has to be given
    // the same client and redirect, and the verifier that belongs to the challenge.
    std::string Code() { return desk_.IssueCode(AuthorizationRequest{"client", kRedirect, kChallenge, "s"}, "alice"); }

    // Must stay declared before desk_, which is constructed with it. Tests move this clock to make
    // the desk's codes age.
    korvex_sim::Clock clock_;
    AuthorizationDesk desk_{clock_};
};

TEST_F(AuthorizationDeskTest, S256ChallengeIsTheRfcExample) {
    EXPECT_EQ(AuthorizationDesk::S256Challenge(kVerifier), kChallenge);
    EXPECT_TRUE(AuthorizationDesk::IsS256Challenge(kChallenge));
    // Padding is refused, and so is '+' in the next line, which belongs to plain base64; the URL
    // form uses '-' in its place.
    EXPECT_FALSE(AuthorizationDesk::IsS256Challenge(std::string(kChallenge) + "="));
    EXPECT_FALSE(AuthorizationDesk::IsS256Challenge("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw+cM"));
}

TEST_F(AuthorizationDeskTest, VerifierLengthAndAlphabet) {
    EXPECT_TRUE(AuthorizationDesk::IsVerifier(std::string(43, 'a')));
    EXPECT_TRUE(AuthorizationDesk::IsVerifier(std::string(128, '~')));
    EXPECT_FALSE(AuthorizationDesk::IsVerifier(std::string(42, 'a')));
    EXPECT_FALSE(AuthorizationDesk::IsVerifier(std::string(129, 'a')));
    // This one is 43 characters long, so only the '+' can be the reason for the refusal.
    EXPECT_FALSE(AuthorizationDesk::IsVerifier(std::string(42, 'a') + "+"));
}

TEST_F(AuthorizationDeskTest, LoopbackRedirectURIs) {
    struct Case {
        const char* uri;
        bool admitted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:43117/callback", true},
        {"http://127.0.0.1:1/", true},
        {"http://[::1]:65535/a/b?x=1", true},
        {"http://127.0.0.1:65536/callback", false},
        {"http://127.0.0.1:0/callback", false},
        {"http://127.0.0.1:080/callback", false},
        {"http://127.0.0.1/callback", false},
        {"http://127.0.0.1:43117", false},
        {"http://localhost:43117/callback", false},
        {"https://127.0.0.1:43117/callback", false},
        {"http://127.0.0.2:43117/callback", false},
        {"http://127.0.0.1.evil.example:80/callback", false},
        {"http://127.0.0.1:80@evil.example/callback", false},
        {"http://evil.example/?http://127.0.0.1:80/", false},
        {"http://127.0.0.1:43117/call back", false},
        {"http://127.0.0.1:43117/callback#top", false},
        {"", false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(AuthorizationDesk::IsLoopbackRedirect(item.uri), item.admitted) << item.uri;
    }
}

TEST_F(AuthorizationDeskTest, CodeIsGrantedOnceWithItsBindings) {
    const std::string code = Code();
    const auto granted = desk_.Redeem(code, "client", kRedirect, kVerifier);
    EXPECT_EQ(granted.outcome, CodeOutcome::Granted);
    EXPECT_EQ(granted.user, "alice");
    const auto reused = desk_.Redeem(code, "client", kRedirect, kVerifier);
    EXPECT_EQ(reused.outcome, CodeOutcome::Reused);
    // The second attempt is refused but still returns the family of the first grant, so the caller
    // can tell which tokens came from the code.
    EXPECT_EQ(reused.family, granted.family) << "a reuse names the tokens to revoke";
}

TEST_F(AuthorizationDeskTest, EachBindingIsCheckedAndAFailedAttemptSpendsTheCode) {
    struct Case {
        const char* name;
        std::string client;
        std::string redirect;
        std::string verifier;
        CodeOutcome outcome;
    };
    const Case cases[] = {
        {"other client", "other", kRedirect, kVerifier, CodeOutcome::OtherClient},
        {"other redirect", "client", "http://127.0.0.1:43118/callback", kVerifier, CodeOutcome::OtherRedirect},
        {"wrong verifier", "client", kRedirect, std::string(43, 'a'), CodeOutcome::WrongVerifier},
        {"challenge as verifier", "client", kRedirect, kChallenge, CodeOutcome::WrongVerifier},
    };
    for (const Case& item : cases) {
        // A new code for each row, because the failed attempt on the next line spends it. The
        // second Redeem has every value right and still gets Reused.
        const std::string code = Code();
        EXPECT_EQ(desk_.Redeem(code, item.client, item.redirect, item.verifier).outcome, item.outcome) << item.name;
        EXPECT_EQ(desk_.Redeem(code, "client", kRedirect, kVerifier).outcome, CodeOutcome::Reused) << item.name;
    }
    EXPECT_EQ(desk_.Redeem("never-issued", "client", kRedirect, kVerifier).outcome, CodeOutcome::Unknown);
}

TEST_F(AuthorizationDeskTest, CodeExpiresAfterSixtySeconds) {
    const std::string fresh = Code();
    // Two codes of the same age are needed, since redeeming one spends it. The first is granted at
    // 59 seconds; the other is expired at 59 + 1 = 60, so the limit itself is already too late.
    const std::string stale = Code();
    clock_.Advance(59);
    EXPECT_EQ(desk_.Redeem(fresh, "client", kRedirect, kVerifier).outcome, CodeOutcome::Granted);
    clock_.Advance(1);
    EXPECT_EQ(desk_.Redeem(stale, "client", kRedirect, kVerifier).outcome, CodeOutcome::Expired);
}

TEST_F(AuthorizationDeskTest, UsersAndAutoApproval) {
    EXPECT_TRUE(desk_.PutUser("alice@example.com", "pw"));
    EXPECT_FALSE(desk_.PutUser("bad name", "pw"));
    EXPECT_FALSE(desk_.PutUser("bob", ""));
    EXPECT_TRUE(desk_.CheckUser("alice@example.com", "pw"));
    // The password differs only in case, so the comparison has to be exact.
    EXPECT_FALSE(desk_.CheckUser("alice@example.com", "pW"));
    EXPECT_FALSE(desk_.CheckUser("nobody", "pw"));
    // Only a known user can be set, and the failed attempt leaves automatic approval off, shown by
    // the empty name.
    EXPECT_FALSE(desk_.SetAutoApprove("nobody"));
    EXPECT_EQ(desk_.AutoApproveUser(), "");
    EXPECT_TRUE(desk_.SetAutoApprove("alice@example.com"));
    EXPECT_EQ(desk_.AutoApproveUser(), "alice@example.com");
    EXPECT_TRUE(desk_.RemoveUser("alice@example.com"));
    EXPECT_EQ(desk_.AutoApproveUser(), "") << "a removed user approves nothing";
}

} // namespace
