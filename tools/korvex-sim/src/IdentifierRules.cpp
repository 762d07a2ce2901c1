/*
 * Decides whether text may serve as an id or a file name: ids admit a short set of characters,
 * file names exclude one.
 */
#include "IdentifierRules.h"

namespace korvex_sim {

namespace {

bool IsDotName(std::string_view text) {
    return text == "." || text == "..";
}

// Explicit ranges, unlike isalnum, do not depend on the locale.
bool IsIdentifierCharacter(char character) {
    const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    const bool digit = character >= '0' && character <= '9';
    return letter || digit || character == '.' || character == '_' || character == '-';
}

} // namespace

bool IdentifierRules::IsIdentifier(std::string_view text) {
    if (text.empty() || text.size() > 200 || IsDotName(text)) {
        return false;
    }
    for (char character : text) {
        if (!IsIdentifierCharacter(character)) {
            return false;
        }
    }
    return true;
}

bool IdentifierRules::IsFileName(std::string_view text) {
    if (text.empty() || text.size() > 255 || IsDotName(text)) {
        return false;
    }
    for (char character : text) {
        // char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
        // fail as below 0x20.
        const auto code = static_cast<unsigned char>(character);
        if (character == '/' || character == '\\' || code < 0x20 || code == 0x7F) {
            return false;
        }
    }
    return true;
}

} // namespace korvex_sim
