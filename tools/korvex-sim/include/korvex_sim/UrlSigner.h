#pragma once

#include <cstdint>
#include <string>

namespace korvex_sim {

// Signs and checks the expiring file URLs that the download answer hands out:
// HMAC-SHA256 over the asset id and the expiry time, with a random key made
// when the signer is created. Thread-safe: immutable after construction.
class UrlSigner {
public:
    UrlSigner();

    // Lower-case hex signature of (id, expiresAt).
    std::string Sign(const std::string& id, std::int64_t expiresAt) const;

    // Constant-time check of a signature given in hex.
    bool Verify(const std::string& id, std::int64_t expiresAt, const std::string& signature) const;

private:
    std::string key_;
};

} // namespace korvex_sim
