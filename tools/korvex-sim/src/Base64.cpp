#include "Base64.h"

#include <openssl/evp.h>

namespace korvex_sim {

std::optional<std::string> Base64::Decode(const std::string& text) {
    if (text.empty()) {
        return std::string();
    }
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string decoded(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the padding as zero bytes; drop them.
    std::size_t padding = 0;
    if (text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    decoded.resize(static_cast<std::size_t>(length) - padding);
    return decoded;
}

std::string Base64::Encode(const unsigned char* bytes, std::size_t length) {
    // EVP_EncodeBlock writes four characters per started group of three bytes and a terminating zero.
    std::string encoded((length + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), bytes, static_cast<int>(length));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

} // namespace korvex_sim
