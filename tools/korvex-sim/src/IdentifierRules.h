#pragma once

#include <string_view>

namespace korvex_sim {

// What the simulator accepts as ids and file names coming from the control
// API, so that nothing from outside reaches a URL or a page unchecked. Stateless.
class IdentifierRules {
public:
    // Non-empty, at most 200 characters of [A-Za-z0-9._-], not "." or "..".
    static bool IsIdentifier(std::string_view text);
    // Non-empty, at most 255 bytes, no "/", "\\" or control characters, not "." or "..".
    static bool IsFileName(std::string_view text);
};

} // namespace korvex_sim
