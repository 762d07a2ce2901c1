/*
 * Reads the caller's address, credentials and raw query from a request. The credential readers
 * share StartsWithWord for the scheme and return an empty optional when the header does not fit.
 */
#include "RequestFacts.h"

#include "Base64.h"

#include <cctype>

namespace korvex_sim {

namespace {

// The Host header is the client's own text and ends up in URLs, so only characters of names, ports
// and bracketed IPv6 addresses pass.
bool IsPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 255) {
        return false;
    }
    for (char character : host) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '.' ||
                             character == '-' || character == ':' || character == '[' || character == ']';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// word must be lower case, as only text is folded. A blank must follow: "Bearer x" matches
// "bearer", "Bearer" alone does not.
bool StartsWithWord(const std::string& text, const std::string& word) {
    if (text.size() <= word.size() || text[word.size()] != ' ') {
        return false;
    }
    for (std::size_t index = 0; index < word.size(); ++index) {
        if (std::tolower(static_cast<unsigned char>(text[index])) != word[index]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string RequestFacts::BaseURL(const httplib::Request& request, const std::string& scheme) {
    const std::string host = request.get_header_value("Host");
    if (IsPlainHost(host)) {
        return scheme + "://" + host;
    }
    return scheme + "://" + request.local_addr + ":" + std::to_string(request.local_port);
}

std::optional<std::string> RequestFacts::BearerToken(const httplib::Request& request) {
    if (!request.has_header("Authorization")) {
        return std::nullopt;
    }
    const std::string value = request.get_header_value("Authorization");
    // A bare "Bearer" counts as an empty token, not as another scheme; the added blank satisfies
    // StartsWithWord.
    if (value.size() == 6 && StartsWithWord(value + " ", "bearer")) {
        return std::string();
    }
    if (!StartsWithWord(value, "bearer")) {
        return std::nullopt;
    }
    // Skips six letters and one blank.
    std::string token = value.substr(7);
    while (!token.empty() && token.back() == ' ') {
        token.pop_back();
    }
    return token;
}

std::optional<std::pair<std::string, std::string>> RequestFacts::BasicCredentials(const httplib::Request& request) {
    const std::string value = request.get_header_value("Authorization");
    if (!StartsWithWord(value, "basic")) {
        return std::nullopt;
    }
    const auto decoded = Base64::Decode(value.substr(6));
    if (!decoded) {
        return std::nullopt;
    }
    // Splits at the first colon, so a secret may contain more: "id:a:b" gives "id" and "a:b".
    const auto colon = decoded->find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(decoded->substr(0, colon), decoded->substr(colon + 1));
}

std::string RequestFacts::RawQuery(const httplib::Request& request) {
    const auto question = request.target.find('?');
    return question == std::string::npos ? std::string() : request.target.substr(question + 1);
}

} // namespace korvex_sim
