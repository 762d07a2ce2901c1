#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace korvex_sim {

// Standard base64 (RFC 4648, with padding). Stateless.
class Base64 {
public:
    // Empty optional when the text is not well-formed base64.
    static std::optional<std::string> Decode(const std::string& text);

    static std::string Encode(const unsigned char* bytes, std::size_t length);
};

} // namespace korvex_sim
