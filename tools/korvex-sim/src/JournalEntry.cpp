/*
 * Looks up headers of a recorded request, ignoring case in names. A header with a digest is
 * compared through it, so its plain value need not be kept.
 */
#include "korvex_sim/JournalEntry.h"

#include "korvex_sim/SecretText.h"

#include <algorithm>
#include <cctype>

namespace korvex_sim {

namespace {

bool SameName(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

std::string JournalEntry::Header(std::string_view name) const {
    for (const auto& header : headers) {
        if (SameName(header.name, name)) {
            return header.value;
        }
    }
    // An absent header and an empty one look the same to the caller.
    return {};
}

bool JournalEntry::HeaderEquals(std::string_view name, std::string_view expected) const {
    for (const auto& header : headers) {
        if (!SameName(header.name, name)) {
            continue;
        }
        // The first header of that name decides. Once a digest exists, value is not consulted, so
        // expected is hashed to match.
        if (header.digest.empty()) {
            return header.value == expected;
        }
        return SecretText::Equal(header.digest, SecretText::Digest(expected));
    }
    return false;
}

bool JournalEntry::AuthorizationEquals(std::string_view expected) const {
    return HeaderEquals("Authorization", expected);
}

} // namespace korvex_sim
