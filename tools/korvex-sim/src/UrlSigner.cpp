/*
 * Signs an id together with its expiry time using HMAC-SHA256, and verifies by signing again and
 * comparing; whether the time has passed is left to the caller.
 */
#include "korvex_sim/UrlSigner.h"

#include "HexText.h"
#include "korvex_sim/SecretText.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace korvex_sim {

// The key is random for each object, so a signature from another signer does not verify.
UrlSigner::UrlSigner() : key_(32, '\0') {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key_.data()), static_cast<int>(key_.size())) != 1) {
        throw std::runtime_error("no random bytes for the URL signing key");
    }
}

std::string UrlSigner::Sign(const std::string& id, std::int64_t expiresAt) const {
    // Without the line break, "a1" with 23 and "a" with 123 would both sign as "a123".
    const std::string message = id + "\n" + std::to_string(expiresAt);
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(), &length);
    return HexText::Encode(mac.data(), length);
}

bool UrlSigner::Verify(const std::string& id, std::int64_t expiresAt, const std::string& signature) const {
    return SecretText::Equal(Sign(id, expiresAt), signature);
}

} // namespace korvex_sim
