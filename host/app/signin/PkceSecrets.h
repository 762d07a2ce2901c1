// The secrets of one sign-in with PKCE (RFC 7636): the code verifier, its
// S256 challenge and the state that ties the redirect to this request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vchost_app {

struct PkceSecrets {
  std::string verifier;   // 64 characters of base64url from 48 random bytes; never shown
  std::string challenge;  // base64url (no padding) of SHA-256 of the verifier
  std::string state;      // 43 characters of base64url from 256 random bits
};

// Fresh secrets from libsodium's random source; nullopt when libsodium
// cannot be initialised.
std::optional<PkceSecrets> MakePkceSecrets();

// base64url without padding of SHA-256 of `verifier`.
std::string S256Challenge(std::string_view verifier);

}  // namespace vchost_app
