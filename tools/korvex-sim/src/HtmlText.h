#pragma once

#include <string>

namespace korvex_sim {

// Text made safe to stand in an HTML page, inside an element or a quoted
// attribute value. Stateless.
class HtmlText {
public:
    static std::string Escape(const std::string& text);
};

} // namespace korvex_sim
