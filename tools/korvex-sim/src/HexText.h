#pragma once

#include <cstddef>
#include <string>

namespace korvex_sim {

// Bytes as lower-case hexadecimal text, two digits per byte. Stateless.
class HexText {
public:
    static std::string Encode(const unsigned char* bytes, std::size_t length);
};

} // namespace korvex_sim
