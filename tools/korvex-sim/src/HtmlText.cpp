/*
 * Replaces the five characters that mean something in HTML markup with entities, one pass over the
 * text, so an ampersand it writes is not escaped again.
 */
#include "HtmlText.h"

namespace korvex_sim {

std::string HtmlText::Escape(const std::string& text) {
    std::string escaped;
    for (char character : text) {
        switch (character) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped.push_back(character);
        }
    }
    return escaped;
}

} // namespace korvex_sim
