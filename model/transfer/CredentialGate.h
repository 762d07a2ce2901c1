// The one place where a request's credentials meet the URLs it goes to.
#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>
#include <vector>

#include "transfer/CredentialScope.h"
#include "transfer/CurlHeaderList.h"
#include "transfer/CurlOptionChain.h"

// The result of a request whose credentials travel in the request itself
// (the refresh grant) when its URL, or a redirect it was given, lies outside
// the credential scope: the request is not sent there.
inline constexpr CURLcode kOutsideCredentialScope = CURLE_LOGIN_DENIED;

// A maximum number of redirects meaning: redirects are not followed, a
// redirect answer is the request's result (the caller follows).
inline constexpr long kRedirectsLeftToCaller = -1;

// What a request sends only to URLs of its scope.
struct RequestCredentials {
  // Header lines ("Authorization: Bearer ...", the subscription key). Sent
  // to admitted URLs; a URL outside the scope is requested without them.
  std::vector<std::string> headers;
  // The request itself is a credential (the refresh grant: client
  // credentials and refresh token in its authentication and body). It is
  // never sent outside the scope and a redirect there is not followed.
  bool inRequest = false;
  // The request is a POST: after 301, 302 and 303 the next step is a GET,
  // as libcurl does when it follows.
  bool post = false;
};

// Applies the credential scope to every step of one request, redirects
// included. libcurl's own redirect following is switched off: libcurl would
// keep sending custom headers (such as the subscription key) and a POST
// body to whatever host a redirect names, so the gate follows each redirect
// itself (the target as libcurl computes it, CURLINFO_REDIRECT_URL) and
// decides again for every step.
//
// Used on one thread for one request on one handle; the gate must outlive
// the transfer, since the handle points at its header list until Release.
class CredentialGate {
 public:
  // `maxRedirects`: how many redirects are followed (a further one fails
  // with CURLE_TOO_MANY_REDIRECTS), or kRedirectsLeftToCaller.
  CredentialGate(const CredentialScope& scope, RequestCredentials credentials, long maxRedirects);

  // Prepares the first step for `url` (CURLOPT_URL is the caller's): libcurl
  // follows no redirect, and CURLOPT_HTTPHEADER is the credential headers
  // when the scope admits `url`, none otherwise. While the chain is good;
  // fails it with kOutsideCredentialScope for in-request credentials and a
  // URL outside the scope, CURLE_OUT_OF_MEMORY when the list cannot be made.
  void Prepare(CurlOptionChain& chain, const std::string& url);

  // Whether the step prepared last carries credential headers.
  bool HeadersAttached() const { return headersAttached_; }

  // Performs while the chain is good. An answer with a redirect is followed
  // within the limit: `discardBody` (may be empty) first throws away what
  // the redirect answer wrote (false fails the chain with
  // CURLE_WRITE_ERROR), then the next step is prepared as in Prepare and
  // performed. The chain holds the last step's result.
  void Perform(CurlOptionChain& chain, const std::function<bool()>& discardBody);

  // Whether the step that produced the handle's answer carried the
  // credentials. A refusal of a step without them says nothing about the
  // token: it must renew no token and ask the panel for nothing.
  bool CredentialsSent() const { return credentialsSent_; }

  // After the perform: CURLOPT_HTTPHEADER back to null, then the list freed.
  void Release(CURL* handle);

 private:
  void Attach(CurlOptionChain& chain, const std::string& url);
  void FollowTo(CurlOptionChain& chain, const std::string& target);

  CredentialScope scope_;
  RequestCredentials credentials_;
  long maxRedirects_;
  CurlHeaderList headers_;
  bool admitted_ = false;
  bool headersAttached_ = false;
  bool credentialsSent_ = false;
};
