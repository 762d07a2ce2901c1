/*
 * Decodes and encodes percent escapes and splits form bodies into fields, using the decoder for
 * each name and value. A broken escape makes the whole Decode or ParseForm fail with nullopt, so
 * callers never get half a result.
 */
#include "korvex_sim/UrlEncoding.h"

namespace korvex_sim {

namespace {

int HexValue(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

bool IsUnreserved(unsigned char character) {
    const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    const bool digit = character >= '0' && character <= '9';
    return letter || digit || character == '-' || character == '.' || character == '_' || character == '~';
}

} // namespace

std::optional<std::string> UrlEncoding::Decode(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (character == '+' && plusIsSpace) {
            decoded.push_back(' ');
            continue;
        }
        if (character != '%') {
            decoded.push_back(character);
            continue;
        }
        // Two digits must follow the "%": in "a%4" the index is 1 and 1 + 2 reaches the size of 3,
        // so the text is refused.
        if (index + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexValue(text[index + 1]);
        const int low = HexValue(text[index + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For "%2F" this is 2 * 16 + 15 = 47, the slash.
        decoded.push_back(static_cast<char>(high * 16 + low));
        index += 2;
    }
    return decoded;
}

std::string UrlEncoding::Encode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (char character : text) {
        // As a signed char a byte such as 0xC3 would be negative and give a wrong index below;
        // unsigned, it becomes "%C3".
        const auto code = static_cast<unsigned char>(character);
        if (IsUnreserved(code)) {
            encoded.push_back(character);
            continue;
        }
        encoded.push_back('%');
        encoded.push_back(digits[code >> 4]);
        encoded.push_back(digits[code & 0x0F]);
    }
    return encoded;
}

std::optional<std::map<std::string, std::string>> UrlEncoding::ParseForm(std::string_view body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // start may equal the size, as after the last "&" in "a=1&"; that gives an empty pair, which
    // is skipped, and start then passes the size and ends the loop.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        // Split before decoding, so that an escaped "%26" or "%3D" stays part of its name or
        // value.
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        const auto name = Decode(pair.substr(0, equals), true);
        const auto value = equals == std::string_view::npos ? std::optional<std::string>("")
                                                              : Decode(pair.substr(equals + 1), true);
        if (!name || !value) {
            return std::nullopt;
        }
        // emplace keeps the first of repeated names: "a=1&a=2" gives a the value 1.
        fields.emplace(*name, *value);
    }
    return fields;
}

} // namespace korvex_sim
