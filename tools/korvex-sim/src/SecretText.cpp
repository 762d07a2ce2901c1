/*
 * Masks secrets for display, hashes them with SHA-256 and compares texts.
 */
#include "korvex_sim/SecretText.h"

#include "HexText.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>

namespace korvex_sim {

std::string SecretText::Mask(std::string_view value) {
    // Keeps the scheme word: "Bearer abc" becomes "Bearer ****". Without a blank, or with a
    // leading one, nothing is kept.
    const auto blank = value.find(' ');
    if (blank == std::string_view::npos || blank == 0) {
        return "****";
    }
    return std::string(value.substr(0, blank)) + " ****";
}

std::string SecretText::Digest(std::string_view value) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(value.data(), value.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    return HexText::Encode(digest.data(), length);
}

bool SecretText::Equal(std::string_view left, std::string_view right) {
    // CRYPTO_memcmp needs equal lengths; its running time does not reveal where the texts differ.
    if (left.size() != right.size()) {
        return false;
    }
    return CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

} // namespace korvex_sim
