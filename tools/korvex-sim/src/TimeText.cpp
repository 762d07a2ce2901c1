/*
 * Turns seconds since the Unix epoch into the three time texts the simulator uses, and checks or
 * parses such texts. All conversions are in UTC and share Format, while the two checks share
 * MatchesPattern and look at the shape of a text, not at whether the date exists.
 */
#include "korvex_sim/TimeText.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace korvex_sim {

namespace {

std::tm ToUtc(std::int64_t seconds) {
    std::tm parts{};
    const std::time_t time = static_cast<std::time_t>(seconds);
    gmtime_r(&time, &parts);
    return parts;
}

std::string Format(std::int64_t seconds, const char* format) {
    const std::tm parts = ToUtc(seconds);
    std::array<char, 64> buffer{};
    // strftime answers 0 when the text does not fit, which gives an empty string.
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &parts);
    return std::string(buffer.data(), length);
}

// Checks text against a pattern where 'd' stands for a digit and any other
// character for itself.
bool MatchesPattern(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool wantDigit = pattern[index] == 'd';
        const bool isDigit = std::isdigit(static_cast<unsigned char>(text[index])) != 0;
        if (wantDigit ? !isDigit : text[index] != pattern[index]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string TimeText::FormatAssetTime(std::int64_t seconds) {
    return Format(seconds, "%Y-%m-%dT%H:%M:%SZ");
}

std::string TimeText::FormatWorkflowTime(std::int64_t seconds) {
    return Format(seconds, "%Y-%m-%dT%H:%M:%S+00:00");
}

std::string TimeText::FormatHttpDate(std::int64_t seconds) {
    // %a and %b follow the C locale, which is what HTTP wants; the program
    // never changes the locale.
    return Format(seconds, "%a, %d %b %Y %H:%M:%S GMT");
}

bool TimeText::IsAssetTime(std::string_view text) {
    return MatchesPattern(text, "dddd-dd-ddTdd:dd:ddZ");
}

bool TimeText::IsWorkflowTime(std::string_view text) {
    if (text.size() != 25 || (text[19] != '+' && text[19] != '-')) {
        return false;
    }
    std::string copy(text);
    // Either sign is allowed, but the pattern knows only fixed characters, so "-05:00" is checked
    // as "+05:00".
    copy[19] = '+';
    return MatchesPattern(copy, "dddd-dd-ddTdd:dd:dd+dd:dd");
}

std::optional<std::int64_t> TimeText::ParseHttpDate(std::string_view text) {
    std::tm parts{};
    const std::string copy(text);
    const char* end = strptime(copy.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    // end is where parsing stopped; anything left after "GMT" makes the text invalid.
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    // timegm reads the fields as UTC, where mktime would shift them by the local zone.
    return static_cast<std::int64_t>(timegm(&parts));
}

} // namespace korvex_sim
