/*
 * Keeps the users and the single-use authorization codes of a PKCE code flow, plus the name of one
 * user for automatic approval. IssueCode stores a request under a fresh random code, and Redeem
 * later compares the client, redirect address and verifier with that stored request before it
 * grants the user and the code's family. Methods that touch users, codes or the approval name hold
 * mutex_; the static checks work on their argument alone.
 */
#include "korvex_sim/AuthorizationDesk.h"

#include "Base64.h"
#include "korvex_sim/Clock.h"
#include "korvex_sim/SecretText.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace korvex_sim {

namespace {

// Turns standard base64 into the URL alphabet and strips the padding: 32 bytes encode to 44
// characters ending in one '=', which leaves 43.
std::string Base64Url(const unsigned char* bytes, std::size_t length) {
    std::string text = Base64::Encode(bytes, length);
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    return text;
}

bool IsBase64UrlCharacter(char character) {
    const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    const bool digit = character >= '0' && character <= '9';
    return letter || digit || character == '-' || character == '_';
}

bool IsUserName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char character) {
        return IsBase64UrlCharacter(character) || character == '.' || character == '@';
    });
}

std::string RandomCode() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no random bytes for an authorization code");
    }
    return Base64Url(bytes.data(), bytes.size());
}

} // namespace

AuthorizationDesk::AuthorizationDesk(const Clock& clock) : clock_(clock) {}

bool AuthorizationDesk::PutUser(const std::string& name, const std::string& password) {
    if (!IsUserName(name) || password.empty()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    users_[name] = password;
    return true;
}

bool AuthorizationDesk::RemoveUser(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (users_.erase(name) == 0) {
        return false;
    }
    // Keeps autoApprove_ either empty or naming a user in users_, the same rule SetAutoApprove
    // enforces.
    if (autoApprove_ == name) {
        autoApprove_.clear();
    }
    return true;
}

bool AuthorizationDesk::CheckUser(const std::string& name, const std::string& password) const {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(name);
    return found != users_.end() && SecretText::Equal(password, found->second);
}

bool AuthorizationDesk::SetAutoApprove(const std::string& user) {
    std::lock_guard lock(mutex_);
    // An empty name skips the lookup and clears the setting.
    if (!user.empty() && users_.count(user) == 0) {
        return false;
    }
    autoApprove_ = user;
    return true;
}

std::string AuthorizationDesk::AutoApproveUser() const {
    std::lock_guard lock(mutex_);
    return autoApprove_;
}

std::string AuthorizationDesk::IssueCode(const AuthorizationRequest& request, const std::string& user) {
    // Drawn before the lock is taken, so a failing random source throws with no record stored and
    // no family number used.
    const std::string code = RandomCode();
    std::lock_guard lock(mutex_);
    CodeRecord record;
    record.request = request;
    record.user = user;
    record.expiresAt = clock_.NowSeconds() + kCodeLifetimeSeconds;
    record.family = "code-" + std::to_string(++issued_);
    codes_[code] = std::move(record);
    return code;
}

CodeRedemption AuthorizationDesk::Redeem(const std::string& code, const std::string& clientId,
                                         const std::string& redirectUri, const std::string& verifier) {
    std::lock_guard lock(mutex_);
    const auto found = codes_.find(code);
    if (found == codes_.end()) {
        return CodeRedemption{CodeOutcome::Unknown, {}, {}};
    }
    CodeRecord& record = found->second;
    if (record.spent) {
        return CodeRedemption{CodeOutcome::Reused, {}, record.family};
    }
    // Marked before the remaining checks, so a first try with a wrong client, redirect or verifier
    // uses up the code too. The record stays in the map, so a second try is answered Reused with
    // its family rather than Unknown.
    record.spent = true;
    // The expiry second itself is already too late: a code that expires at 1000 passes at 999 and
    // fails at 1000.
    if (clock_.NowSeconds() >= record.expiresAt) {
        return CodeRedemption{CodeOutcome::Expired, {}, {}};
    }
    if (!SecretText::Equal(clientId, record.request.clientId)) {
        return CodeRedemption{CodeOutcome::OtherClient, {}, {}};
    }
    if (redirectUri != record.request.redirectUri) {
        return CodeRedemption{CodeOutcome::OtherRedirect, {}, {}};
    }
    if (!IsVerifier(verifier) || !SecretText::Equal(S256Challenge(verifier), record.request.codeChallenge)) {
        return CodeRedemption{CodeOutcome::WrongVerifier, {}, {}};
    }
    return CodeRedemption{CodeOutcome::Granted, record.user, record.family};
}

std::string AuthorizationDesk::S256Challenge(std::string_view verifier) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(verifier.data(), verifier.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    return Base64Url(digest.data(), length);
}

bool AuthorizationDesk::IsVerifier(std::string_view verifier) {
    if (verifier.size() < 43 || verifier.size() > 128) {
        return false;
    }
    return std::all_of(verifier.begin(), verifier.end(), [](char character) {
        return IsBase64UrlCharacter(character) || character == '.' || character == '~';
    });
}

// A SHA-256 digest has 32 bytes, which Base64Url writes as exactly 43 characters, so another
// length cannot match any verifier.
bool AuthorizationDesk::IsS256Challenge(std::string_view challenge) {
    return challenge.size() == 43 && std::all_of(challenge.begin(), challenge.end(), IsBase64UrlCharacter);
}

bool AuthorizationDesk::IsLoopbackRedirect(std::string_view uri) {
    std::string_view rest;
    for (const std::string_view prefix : {std::string_view("http://127.0.0.1:"), std::string_view("http://[::1]:")}) {
        if (uri.substr(0, prefix.size()) == prefix) {
            rest = uri.substr(prefix.size());
            break;
        }
    }
    if (rest.empty()) {
        return false;
    }
    // With rest "8080/cb" the slash is at 4, the port is "8080" and the path is "/cb".
    const std::size_t slash = rest.find('/');
    const std::string_view port = rest.substr(0, slash);
    // The order matters: by the time stoi runs, port is one to five digits, so the conversion
    // cannot throw, and only the range is left to check; 70000 fails there.
    if (slash == std::string_view::npos || port.empty() || port.size() > 5 || port.front() == '0' ||
        !std::all_of(port.begin(), port.end(), [](char character) { return character >= '0' && character <= '9'; }) ||
        std::stoi(std::string(port)) > 65535) {
        return false;
    }
    const std::string_view path = rest.substr(slash);
    // Bytes from 0x80 up fail whether char is signed or not: as negative values they are not above
    // the space, as positive ones not below 0x7F.
    return std::all_of(path.begin(), path.end(), [](char character) { return character > ' ' && character < 0x7F; }) &&
           path.find('#') == std::string_view::npos;
}

} // namespace korvex_sim
