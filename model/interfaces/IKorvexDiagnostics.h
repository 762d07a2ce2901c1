// What the Korvex service client can tell about its state without giving
// away a secret, for diagnostics (vchost doctor).
#pragma once

#include <string>

#include "IPMUnknown.h"
#include "VarnelConnectorID.h"

// The resolved proxy of one scheme; whether credentials are set, never them.
struct KorvexProxyReport {
  bool found = false;
  std::string server;
  uint32 port = 0;
  bool credentialsSet = false;
};

// The token store's state; never a token.
struct KorvexTokenReport {
  bool accessTokenPresent = false;
  bool refreshTokenPresent = false;
  // Seconds since the access token was set; -1 when it never was.
  int64 accessTokenAgeSeconds = -1;
  // Whether the client id and secret in force are the built-in ones rather
  // than values the Korvex panel set; the values themselves are not reported.
  bool builtInClientID = true;
  bool builtInClientSecret = true;
};

// The system's proxy for one scheme, as the platform's proxy configuration
// names it (the environment's http_proxy/https_proxy here).
struct SystemProxyReport {
  bool found = false;
  std::string host;
  uint32 port = 0;
};

// A reachability probe: whether it reached the URL and, when not, why.
struct KorvexProbeReport {
  bool reachable = false;
  // "HTTP status N" or libcurl's error text; empty when reachable.
  std::string failure;
};

// On the host's utilities boss (UtilsBoss::QueryUtils<IKorvexDiagnostics>()).
// Any thread; resolving a proxy for the first time reads the connector
// properties, so the first call belongs on the main thread.
class IKorvexDiagnostics : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IKORVEXDIAGNOSTICS;
  // The proxy that transfers for https links (`httpsLinks`) or for http
  // links use, resolving it when no transfer did yet.
  virtual KorvexProxyReport GetProxyReport(bool httpsLinks) const = 0;
  virtual KorvexTokenReport GetTokenReport() const = 0;
  // The system proxy for `schemeWord` ("http" or "https"), whether or not the
  // transfers use it. Any thread.
  virtual SystemProxyReport GetSystemProxyReport(const std::string& schemeWord) const = 0;
  // A HEAD request of `url` as IKorvexFacade::IsURLReachable makes it, with
  // the reason when it did not reach it. Main thread; blocks for the request.
  virtual KorvexProbeReport ProbeURL(const std::string& url) const = 0;
};
