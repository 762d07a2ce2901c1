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
};
