#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace korvex_sim {

class Clock;

// What an authorization request names; the code issued for it is bound to
// the client, the redirect URI and the PKCE challenge.
struct AuthorizationRequest {
    std::string clientId;
    std::string redirectUri;
    std::string codeChallenge;   // base64url of SHA-256 of the verifier (S256)
    std::string state;           // handed back with the code; may be empty
};

enum class CodeOutcome { Granted, Unknown, Reused, Expired, OtherClient, OtherRedirect, WrongVerifier };

struct CodeRedemption {
    CodeOutcome outcome = CodeOutcome::Unknown;
    std::string user;     // who signed in (Granted)
    // The token family of the code: the tokens issued for it (Granted: to
    // issue them; Reused: to revoke them).
    std::string family;
};

// The sign-in side of the service: the users who may sign in, the
// auto-approval setting, and the one-time authorization codes. A code lives
// 60 seconds of the simulator's clock and is spent by the first attempt to
// redeem it, whether that attempt succeeds or not, so a verifier cannot be
// guessed by trying. Thread-safe: one lock guards all of it.
class AuthorizationDesk {
public:
    static constexpr std::int64_t kCodeLifetimeSeconds = 60;

    explicit AuthorizationDesk(const Clock& clock);

    // Adds or replaces a user. False for a name outside [A-Za-z0-9._@-]
    // (1 to 64 characters) or an empty password.
    bool PutUser(const std::string& name, const std::string& password);
    bool RemoveUser(const std::string& name);
    // Constant-time comparison of the password; false for an unknown user.
    bool CheckUser(const std::string& name, const std::string& password) const;

    // Every valid authorization request is approved at once as this user
    // (tests, the demo); empty turns it off. False, nothing changed, for a
    // user who does not exist.
    bool SetAutoApprove(const std::string& user);
    std::string AutoApproveUser() const;

    // A new code for the request, signed in as user.
    std::string IssueCode(const AuthorizationRequest& request, const std::string& user);

    // The authorization_code grant's checks of the code: known, unused,
    // unexpired, issued to clientId for redirectUri, and the verifier's S256
    // digest equal to the challenge.
    CodeRedemption Redeem(const std::string& code, const std::string& clientId, const std::string& redirectUri,
                          const std::string& verifier);

    // base64url without padding of SHA-256 of the verifier (RFC 7636, 4.2).
    static std::string S256Challenge(std::string_view verifier);
    // 43 to 128 characters of [A-Za-z0-9-._~] (RFC 7636, 4.1).
    static bool IsVerifier(std::string_view verifier);
    // 43 characters of the base64url alphabet: what S256 produces.
    static bool IsS256Challenge(std::string_view challenge);
    // A redirect URI on the loopback interface as native applications use
    // it (RFC 8252, 7.3): "http://127.0.0.1:PORT/..." or "http://[::1]:PORT/...",
    // any port from 1 to 65535, a path, printable ASCII only, no fragment.
    // Names ("localhost"), other addresses, https and user information are refused.
    static bool IsLoopbackRedirect(std::string_view uri);

private:
    struct CodeRecord {
        AuthorizationRequest request;
        std::string user;
        std::int64_t expiresAt = 0;
        bool spent = false;
        std::string family;
    };

    const Clock& clock_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> users_;   // name -> password
    std::string autoApprove_;
    std::map<std::string, CodeRecord> codes_;
    std::uint64_t issued_ = 0;
};

} // namespace korvex_sim
