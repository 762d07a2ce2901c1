// The authorization_code grant at the Korvex service's token endpoint (RFC
// 6749 4.1.3 with the PKCE verifier of RFC 7636 4.5), made the way the
// connector makes its refresh grant: POST of a form body whose values are
// form-encoded, HTTP Basic client authentication with the same client named
// again in the body, and the same bounds. vchost makes it itself, as the
// Korvex panel would, and hands the tokens over through scripting.
#pragma once

#include <cstdint>
#include <string>

namespace vchost_app {

struct CodeExchangeRequest {
  std::string accountURL;  // ends with "/"; decides where the grant may go
  std::string code;
  std::string redirectURI;
  std::string verifier;
  std::string clientID;
  std::string clientSecret;
  bool verifyCertificate = true;
  std::string proxyServer;  // empty with port 0: no proxy
  std::uint32_t proxyPort = 0;
  std::string proxyCredentials;  // "user:password" or empty
  std::uint32_t connectTimeout = 0;  // seconds; 0 libcurl's default
  std::uint32_t stallSeconds = 60;   // abort after this long without a byte; 0 no bound
};

struct CodeExchangeResult {
  bool granted = false;
  std::string accessToken;
  std::string refreshToken;
  std::string userName;  // the answer's "user_name"; empty when it names none
  // Why not granted, for the user: the service's error and description, the
  // HTTP status or libcurl's reason. Never holds a secret.
  std::string failure;
};

// The token URL: the account URL + "v6/authentication/oauth2/token".
std::string TokenURL(const std::string& accountURL);

// Whether `url` may receive the client's credentials for `accountURL`: http
// or https, the same host and port as the account URL, and never plain http
// when the account URL is https.
bool InCredentialScope(const std::string& accountURL, const std::string& url);

// Blocks the calling thread for the request: at most the connect time-out,
// the stall bound between bytes and 300 s in all; an answer larger than
// 64 KiB is refused. Redirects are followed, at most 10, only within the
// credential scope and only when they keep the method (307, 308).
CodeExchangeResult ExchangeAuthorizationCode(const CodeExchangeRequest& request);

}  // namespace vchost_app
