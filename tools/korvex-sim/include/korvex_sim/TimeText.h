#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvex_sim {

// The time formats the service writes. Stateless; all times are UTC seconds
// since 1970.
class TimeText {
public:
    // "YYYY-MM-DDThh:mm:ssZ", the asset metadata form.
    static std::string FormatAssetTime(std::int64_t seconds);
    // "YYYY-MM-DDThh:mm:ss+00:00", the workflow media form.
    static std::string FormatWorkflowTime(std::int64_t seconds);
    // "Sun, 06 Nov 1994 08:49:37 GMT", the HTTP date of Last-Modified.
    static std::string FormatHttpDate(std::int64_t seconds);

    static bool IsAssetTime(std::string_view text);
    static bool IsWorkflowTime(std::string_view text);
    // Parses the HTTP date form above; empty optional when malformed.
    static std::optional<std::int64_t> ParseHttpDate(std::string_view text);
};

} // namespace korvex_sim
