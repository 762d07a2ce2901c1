/*
 * Writes bytes as lower-case hexadecimal, high half first: 0x3F becomes "3f". A length of 0 gives
 * empty text.
 */
#include "HexText.h"

namespace korvex_sim {

std::string HexText::Encode(const unsigned char* bytes, std::size_t length) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (std::size_t index = 0; index < length; ++index) {
        text.push_back(digits[bytes[index] >> 4]);
        text.push_back(digits[bytes[index] & 0x0F]);
    }
    return text;
}

} // namespace korvex_sim
