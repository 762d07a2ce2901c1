#pragma once

#include <string>
#include <string_view>

namespace korvex_sim {

// Handling of secret texts (tokens, keys, passwords) so that they are never
// kept or shown in clear outside the component that checks them. Stateless.
class SecretText {
public:
    // "Bearer abc" -> "Bearer ****"; a value without a scheme word -> "****".
    static std::string Mask(std::string_view value);

    // Lower-case hex SHA-256 of the value.
    static std::string Digest(std::string_view value);

    // Comparison whose time does not depend on where the texts differ.
    static bool Equal(std::string_view left, std::string_view right);
};

} // namespace korvex_sim
