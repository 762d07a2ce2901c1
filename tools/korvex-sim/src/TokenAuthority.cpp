#include "korvex_sim/TokenAuthority.h"

#include "Base64.h"
#include "korvex_sim/Clock.h"
#include "korvex_sim/SecretText.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace korvex_sim {

namespace {

std::string RandomBase64(std::size_t length) {
    std::array<unsigned char, 32> bytes{};
    // RAND_bytes answers 1 on success; any other answer throws, so a token is never made from the
    // zeroed buffer.
    if (length > bytes.size() || RAND_bytes(bytes.data(), static_cast<int>(length)) != 1) {
        throw std::runtime_error("no random bytes for a token");
    }
    return Base64::Encode(bytes.data(), length);
}

// Every token holds "+", "/" and a trailing "=" (still an RFC 6750 b64token),
// as the service's tokens may: a client that puts one into a form body or a
// URL without encoding it sends another token, and is refused.
std::string RandomToken(const char* prefix) {
    std::string token(prefix);
    // 12 bytes encode to 16 characters without padding, 13 bytes to 20 that end in "==", so the
    // second part is what brings the trailing "=".
    token.append("+").append(RandomBase64(12)).append("/").append(RandomBase64(13));
    return token;
}

// Applies change to the record of token; false when there is none.
template <typename Record, typename Change>
bool ChangeRecord(std::map<std::string, Record>& records, const std::string& token, Change change) {
    const auto found = records.find(token);
    if (found == records.end()) {
        return false;
    }
    change(found->second);
    return true;
}

} // namespace

TokenAuthority::TokenAuthority(const Clock& clock) : clock_(clock) {}

void TokenAuthority::SetClient(const std::string& clientId, const std::string& clientSecret) {
    std::lock_guard lock(mutex_);
    clientId_ = clientId;
    clientSecret_ = clientSecret;
}

bool TokenAuthority::ClientMatches(const std::string& clientId, const std::string& clientSecret) const {
    std::lock_guard lock(mutex_);
    // With no client set nothing matches, not even an empty id.
    if (clientId_.empty()) {
        return false;
    }
    // Both comparisons run before the results are joined, so a wrong id does not skip the secret.
    const bool idMatches = SecretText::Equal(clientId, clientId_);
    const bool secretMatches = SecretText::Equal(clientSecret, clientSecret_);
    return idMatches && secretMatches;
}

bool TokenAuthority::KnowsClient(const std::string& clientId) const {
    std::lock_guard lock(mutex_);
    return !clientId_.empty() && SecretText::Equal(clientId, clientId_);
}

void TokenAuthority::SetSubscriptionKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    subscriptionKey_ = key;
}

bool TokenAuthority::SubscriptionKeyMatches(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return !subscriptionKey_.empty() && SecretText::Equal(key, subscriptionKey_);
}

bool TokenAuthority::SetAccessTokenLifetime(std::int64_t seconds) {
    if (!Clock::IsLifetime(seconds)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    accessLifetime_ = seconds;
    return true;
}

bool TokenAuthority::SetRefreshTokenLifetime(std::int64_t seconds) {
    if (!Clock::IsLifetime(seconds)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    refreshLifetime_ = seconds;
    return true;
}

std::int64_t TokenAuthority::AccessTokenLifetime() const {
    std::lock_guard lock(mutex_);
    return accessLifetime_;
}

void TokenAuthority::RecordLocked(const TokenPair& tokens, const std::string& family) {
    const std::int64_t now = clock_.NowSeconds();
    accessTokens_[tokens.accessToken] = AccessRecord{now + accessLifetime_, false, family};
    refreshTokens_[tokens.refreshToken] =
        RefreshRecord{refreshLifetime_ > 0 ? now + refreshLifetime_ : 0, false, false, family};
}

TokenPair TokenAuthority::IssueLocked(const std::string& family) {
    TokenPair tokens{RandomToken("at-"), RandomToken("rt-")};
    RecordLocked(tokens, family);
    return tokens;
}

TokenPair TokenAuthority::Issue() {
    std::lock_guard lock(mutex_);
    return IssueLocked({});
}

TokenPair TokenAuthority::IssueInFamily(const std::string& family) {
    std::lock_guard lock(mutex_);
    return IssueLocked(family);
}

std::size_t TokenAuthority::RevokeFamily(const std::string& family) {
    if (family.empty()) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    std::size_t revoked = 0;
    for (auto& entry : accessTokens_) {
        if (entry.second.family == family && !entry.second.revoked) {
            entry.second.revoked = true;
            ++revoked;
        }
    }
    for (auto& entry : refreshTokens_) {
        if (entry.second.family == family && !entry.second.revoked) {
            entry.second.revoked = true;
            ++revoked;
        }
    }
    return revoked;
}

bool TokenAuthority::Register(const TokenPair& tokens) {
    if (tokens.accessToken.empty() || tokens.refreshToken.empty()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    RecordLocked(tokens, {});
    return true;
}

// The order of the checks decides the answer: a token both revoked and expired is reported as
// Revoked. One that expires at 4600 is refused at 4600, not first at 4601.
TokenCheck TokenAuthority::CheckAccessToken(const std::string& token) const {
    if (token.empty()) {
        return TokenCheck::Missing;
    }
    std::lock_guard lock(mutex_);
    const auto found = accessTokens_.find(token);
    if (found == accessTokens_.end()) {
        return TokenCheck::Unknown;
    }
    if (found->second.revoked) {
        return TokenCheck::Revoked;
    }
    if (clock_.NowSeconds() >= found->second.expiresAt) {
        return TokenCheck::Expired;
    }
    return TokenCheck::Valid;
}

RefreshGrant TokenAuthority::Redeem(const std::string& refreshToken) {
    std::lock_guard lock(mutex_);
    const auto found = refreshTokens_.find(refreshToken);
    if (found == refreshTokens_.end()) {
        return RefreshGrant{RefreshOutcome::Unknown, {}, 0};
    }
    RefreshRecord& record = found->second;
    if (record.revoked) {
        return RefreshGrant{RefreshOutcome::Revoked, {}, 0};
    }
    if (record.used) {
        return RefreshGrant{RefreshOutcome::Reused, {}, 0};
    }
    if (record.expiresAt != 0 && clock_.NowSeconds() >= record.expiresAt) {
        return RefreshGrant{RefreshOutcome::Expired, {}, 0};
    }
    record.used = true;
    // The new pair stays in the family of the spent one.
    return RefreshGrant{RefreshOutcome::Granted, IssueLocked(record.family), accessLifetime_};
}

bool TokenAuthority::ExpireAccessToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    // An expiry at the current second takes effect at once, because CheckAccessToken compares with
    // >=.
    return ChangeRecord(accessTokens_, token, [this](AccessRecord& record) { record.expiresAt = clock_.NowSeconds(); });
}

bool TokenAuthority::ExpireRefreshToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    return ChangeRecord(refreshTokens_, token, [this](RefreshRecord& record) { record.expiresAt = clock_.NowSeconds(); });
}

bool TokenAuthority::RevokeAccessToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    return ChangeRecord(accessTokens_, token, [](AccessRecord& record) { record.revoked = true; });
}

bool TokenAuthority::RevokeRefreshToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    return ChangeRecord(refreshTokens_, token, [](RefreshRecord& record) { record.revoked = true; });
}

void TokenAuthority::ExpireAllAccessTokens() {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_.NowSeconds();
    for (auto& entry : accessTokens_) {
        // min keeps an earlier expiry: at 1000, an entry of 4600 becomes 1000 and one of 900
        // stays.
        entry.second.expiresAt = std::min(entry.second.expiresAt, now);
    }
}

} // namespace korvex_sim
