// Conventions every HTTP(S) transfer of the plug-in shares: the proxy of each
// scheme, resolved once per process, and the safety options every handle gets.
#pragma once

#include <curl/curl.h>

#include <string>

#include "PMTypes.h"

// The proxy for links of one scheme. Resolved at most once per process, on
// first use, from the connector properties and the system proxy settings.
struct ResolvedProxy {
  bool found = false;
  std::string server;       // host name or address, as configured or detected
  uint32 port = 0;
  std::string credentials;  // "id:password", or empty
};

// The resolved proxy for https links (`httpsLink`) or for all other links.
// Thread-safe; the first call for a scheme resolves it.
ResolvedProxy ResolveProxy(bool httpsLink);

// The protocols every handle may speak, for its URL and for redirects.
inline constexpr const char* kTransferProtocols = "http,https";

// A transfer that moves fewer bytes a second than this for the stall bound
// is stalled. 1 KiB/s is far below any real connection but far above a
// server that drips a byte or four a second to hold a transfer open (which
// a limit of 1 byte/s never trips).
inline constexpr long kStallBytesPerSecond = 1024;

// Options every handle gets before any other: no signals (transfers run on
// worker threads), no proxy taken from the environment behind the plug-in's
// back, http and https only (kTransferProtocols; any other URL fails with
// CURLE_UNSUPPORTED_PROTOCOL), and an abort when fewer than
// kStallBytesPerSecond bytes a second have moved for `stallSeconds` (0: no
// bound). Returns the first failing option's code, or CURLE_OK.
CURLcode ApplyTransferSafety(CURL* handle, uint32 stallSeconds);

// CURLOPT_TIMEOUT `seconds` (0: none): the bound in total of a request that
// is not a content download (the download-URL request, the token refresh,
// the probe and the file-type query take the state bound, "vc.state_timeout"),
// so a server that drips its answer cannot hold it, or a lock around it,
// for longer.
CURLcode ApplyTotalBound(CURL* handle, uint32 seconds);

// How a proxy with credentials may authenticate: whatever it asks for among
// what libcurl offers (Digest, NTLM, Negotiate, Basic), the safest first.
// libcurl's default is Basic only, which a proxy asking for Digest answers
// with 407 whatever the credentials.
inline constexpr unsigned long kProxyAuthentication = CURLAUTH_ANY;

// The proxy options of a transfer: CURLOPT_PROXY `server`, CURLOPT_PROXYTYPE
// plain HTTP, CURLOPT_PROXYPORT `port`, and CURLOPT_PROXYUSERPWD with
// CURLOPT_PROXYAUTH kProxyAuthentication when `credentials` is not empty. A detected system proxy is always a plain HTTP
// proxy; its server text carries no scheme after resolution. A configured
// server that names a scheme itself ("https://host") keeps it, because
// libcurl lets the scheme of the proxy text win over the proxy type.
// Stops at the first failing option and returns its code.
CURLcode ApplyProxyOptions(CURL* handle, const std::string& server, uint32 port, const std::string& credentials);
