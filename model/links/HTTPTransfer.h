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

// Options every handle gets before any other: no signals (transfers run on
// worker threads), no proxy taken from the environment behind the plug-in's
// back, http and https only (kTransferProtocols; any other URL fails with
// CURLE_UNSUPPORTED_PROTOCOL), and an abort when no byte has arrived for
// `stallSeconds` (0: no bound). Returns the first failing option's code, or
// CURLE_OK.
CURLcode ApplyTransferSafety(CURL* handle, uint32 stallSeconds);

// The proxy options of a transfer: CURLOPT_PROXY `server`, CURLOPT_PROXYTYPE
// plain HTTP, CURLOPT_PROXYPORT `port`, and CURLOPT_PROXYUSERPWD when
// `credentials` is not empty. A detected system proxy is always a plain HTTP
// proxy; its server text carries no scheme after resolution. A configured
// server that names a scheme itself ("https://host") keeps it, because
// libcurl lets the scheme of the proxy text win over the proxy type.
// Stops at the first failing option and returns its code.
CURLcode ApplyProxyOptions(CURL* handle, const std::string& server, uint32 port, const std::string& credentials);
