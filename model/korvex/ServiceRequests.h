// The two small Korvex requests that are not link transfers: the
// reachability probe and the file-type query.
#pragma once

#include <string>

#include "PMTypes.h"
#include "transfer/HTTPTransfer.h"

// What both requests take from the connector properties and the proxy
// resolution, copied so the request itself runs on any thread.
struct ServiceRequestSettings {
  bool httpsURL = false;           // certificate checking applies only to https URLs
  bool propertiesAvailable = false;
  bool verifyCertificate = true;
  uint32 connectTimeout = 0;       // seconds; 0 without properties
  ResolvedProxy proxy;             // the https proxy, whatever the URL's scheme
  uint32 stallSeconds = 0;         // abort after this long without a byte; 0 no bound
  uint32 totalSeconds = 0;         // the request's bound in total ("vc.state_timeout"); 0 no bound
  std::string accountURL;          // the token and key go only to URLs in its scope (CredentialScope)
};

// The settings for a request of `url` from the session's properties and the
// resolved https proxy; `accountURL` is the caller's to fill. Main thread
// (reads the properties object).
ServiceRequestSettings ReadServiceRequestSettings(const std::string& url);

// A HEAD request of `url` (redirects followed, at most 1; no token). True
// when the transfer completed and the status is 200 or none (0). When false
// and `failure` is given, it receives "HTTP status N" or libcurl's error text.
bool ProbeURL(const std::string& url, const ServiceRequestSettings& settings, std::string* failure = nullptr);

// GET of `url` with the bearer token and the subscription key header, both
// only when `url` (or the URL a redirect names) is in the scope of
// `settings.accountURL`; the "filetype" member of the answer. Empty when
// the transfer fails, the status is neither 200 nor 0, or the member is
// missing.
std::string RequestFileType(const std::string& url, const ServiceRequestSettings& settings,
                            const std::string& accessToken, const std::string& subscriptionKey);
