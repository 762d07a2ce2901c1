// The OAuth2 refresh-token grant request to the Korvex service.
#pragma once

#include <string>

#include "PMTypes.h"
#include "korvex/RefreshRecord.h"

// Everything the request needs, copied so it runs on any thread.
struct RefreshRequest {
  std::string accountURL;  // decides where the grant may go (CredentialScope)
  std::string tokenURL;    // the account URL + "v6/authentication/oauth2/token"
  std::string refreshToken;
  std::string clientID;
  std::string clientSecret;
  bool verifyCertificate = true;
  std::string proxyServer;  // empty with port 0: no proxy
  uint32 proxyPort = 0;
  std::string proxyCredentials;
  uint32 stallSeconds = 0;  // abort after this long without a byte; 0 no bound
  // The request's bound in total ("vc.state_timeout"), seconds; 0 no bound.
  // The refresh holds the token lock: a server that drips its answer holds
  // it, and every check waiting for the token, no longer than this.
  uint32 totalSeconds = 0;
  // Seconds to wait for the connection; 0 leaves libcurl's default. The
  // refresh holds the token lock, so an unanswered connection attempt must
  // not hold it for libcurl's five minutes.
  uint32 connectTimeout = 0;
};

// The form body of the grant: grant_type, refresh_token, client_id and
// client_secret, each value form-encoded (RFC 6749 appendix B) so that "+",
// "&", "=", "/" and other reserved bytes reach the server as they are;
// unreserved characters (letters, digits, "-", ".", "_", "~") are sent
// byte for byte. False when libcurl cannot encode (out of memory).
bool BuildRefreshBody(CURL* handle, const RefreshRequest& request, std::string& body);

// Performs the request on a fresh handle on the calling thread: POST of the
// form body with HTTP Basic client authentication, redirects followed (at
// most 10) only to URLs in the scope of the account URL, statuses of 400
// and above fail the transfer. A token URL outside the scope is not
// requested and a redirect out of it is not followed: the result is then
// kOutsideCredentialScope. Fills `exchange`
// with the result, status, times, body, answer and a session text whose
// proxy password and client secret are already masked (authorization header
// lines are masked when the record is written). False, with `exchange`
// untouched, when no handle can be obtained.
bool PerformRefreshRequest(const RefreshRequest& request, RefreshExchange& exchange);
