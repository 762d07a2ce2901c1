#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvex_sim {

// Percent-encoding as used in URLs and application/x-www-form-urlencoded
// bodies. Stateless.
class UrlEncoding {
public:
    // Decodes %XX escapes; with plusIsSpace, "+" becomes a blank (form bodies).
    // Empty optional when an escape is malformed ("%", "%4", "%zz").
    static std::optional<std::string> Decode(std::string_view text, bool plusIsSpace);

    // Encodes everything but unreserved characters (RFC 3986).
    static std::string Encode(std::string_view text);

    // Parses "a=1&b=2" into a map, decoding names and values; the first
    // occurrence of a name wins. Empty optional when an escape is malformed.
    static std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body);
};

} // namespace korvex_sim
