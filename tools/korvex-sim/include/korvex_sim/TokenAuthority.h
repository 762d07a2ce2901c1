#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace korvex_sim {

class Clock;

struct TokenPair {
    std::string accessToken;
    std::string refreshToken;
};

enum class TokenCheck { Valid, Missing, Unknown, Expired, Revoked };

enum class RefreshOutcome { Granted, Unknown, Reused, Expired, Revoked };

struct RefreshGrant {
    RefreshOutcome outcome = RefreshOutcome::Unknown;
    TokenPair tokens;                   // set when granted
    std::int64_t expiresInSeconds = 0;  // lifetime of the new access token
};

// The OAuth2 side of the service: client credentials, the subscription key,
// issued access and refresh tokens. Refresh tokens rotate: redeeming one
// issues a new pair and marks the old refresh token used, so a second
// redemption is refused. Thread-safe: one lock guards all of it, so two
// concurrent redemptions of one refresh token grant exactly one pair.
class TokenAuthority {
public:
    explicit TokenAuthority(const Clock& clock);

    void SetClient(const std::string& clientId, const std::string& clientSecret);
    // False when no client is configured or the pair differs (constant-time compare).
    bool ClientMatches(const std::string& clientId, const std::string& clientSecret) const;
    // Whether clientId names the configured client (the authorization
    // request names the client without its secret).
    bool KnowsClient(const std::string& clientId) const;

    void SetSubscriptionKey(const std::string& key);
    // False when no key is configured or the key differs.
    bool SubscriptionKeyMatches(const std::string& key) const;

    // False, and the lifetime unchanged, unless Clock::IsLifetime(seconds).
    bool SetAccessTokenLifetime(std::int64_t seconds);
    bool SetRefreshTokenLifetime(std::int64_t seconds);   // 0: refresh tokens never expire
    std::int64_t AccessTokenLifetime() const;

    // Issues a fresh random pair.
    TokenPair Issue();
    // Issues a pair of a family: every pair redeemed from it later belongs to
    // the same family, so RevokeFamily reaches all of them (the tokens that
    // stem from one authorization code).
    TokenPair IssueInFamily(const std::string& family);
    // Revokes every access and refresh token of the family; the number revoked.
    std::size_t RevokeFamily(const std::string& family);
    // Registers the given texts as a valid pair (replacing earlier records of
    // them), for tests that need known tokens. False when a text is empty.
    bool Register(const TokenPair& tokens);

    TokenCheck CheckAccessToken(const std::string& token) const;

    // The refresh grant: on success the old refresh token is spent.
    RefreshGrant Redeem(const std::string& refreshToken);

    bool ExpireAccessToken(const std::string& token);
    bool ExpireRefreshToken(const std::string& token);
    bool RevokeAccessToken(const std::string& token);
    bool RevokeRefreshToken(const std::string& token);
    void ExpireAllAccessTokens();

private:
    struct AccessRecord {
        std::int64_t expiresAt = 0;
        bool revoked = false;
        std::string family;             // empty: none
    };
    struct RefreshRecord {
        std::int64_t expiresAt = 0;     // 0: never
        bool revoked = false;
        bool used = false;
        std::string family;
    };

    TokenPair IssueLocked(const std::string& family);
    void RecordLocked(const TokenPair& tokens, const std::string& family);

    const Clock& clock_;
    mutable std::mutex mutex_;
    std::string clientId_;
    std::string clientSecret_;
    std::string subscriptionKey_;
    std::int64_t accessLifetime_ = 3600;
    std::int64_t refreshLifetime_ = 0;
    std::map<std::string, AccessRecord> accessTokens_;
    std::map<std::string, RefreshRecord> refreshTokens_;
};

} // namespace korvex_sim
