// Diagnostics of the Korvex service client on the utilities boss.
#include <exception>

#include "CPMUnknown.h"
#include "IKorvexDiagnostics.h"
#include "PlugIn.h"
#include "korvex/KorvexDefaults.h"
#include "korvex/ServiceRequests.h"
#include "korvex/TokenStore.h"
#include "transfer/HTTPTransfer.h"
#include "util/DetectSystemProxy.h"
#include "util/TextFunctions.h"

// Holds no state of its own: any thread (see IKorvexDiagnostics).
class KorvexDiagnostics : public CPMUnknown<IKorvexDiagnostics> {
 public:
  explicit KorvexDiagnostics(IPMUnknown* boss) : CPMUnknown<IKorvexDiagnostics>(boss) {}

  KorvexProxyReport GetProxyReport(bool httpsLinks) const override {
    KorvexProxyReport report;
    try {
      const ResolvedProxy proxy = ResolveProxy(httpsLinks);
      report.found = proxy.found;
      report.server = proxy.server;
      report.port = proxy.port;
      // The credentials themselves stay out of the report, which tells only whether there are
      // some.
      report.credentialsSet = !proxy.credentials.empty();
    } catch (const std::exception&) {
      // A throw halfway may leave some fields filled, so a fresh report replaces them all.
      report = KorvexProxyReport();
    }
    return report;
  }

  KorvexTokenReport GetTokenReport() const override {
    KorvexTokenReport report;
    // All fields are judged from this one copy, so a token change meanwhile cannot mix two states.
    const TokenValues values = TokenStore::Instance().Snapshot();
    report.accessTokenPresent = !values.accessToken.empty();
    report.refreshTokenPresent = !values.refreshToken.empty();
    // No age without a token: the time may be stamped by loading the stored
    // (empty) value at start-up, which sets no token.
    if (report.accessTokenPresent && values.accessTokenTime != 0) {
      const uint64 now = CurrentTimeStamp();
      // Times count 10,000,000 ticks a second: a difference of 25,000,000 gives 2, the fraction
      // dropped. The values are unsigned, so a clock set back would wrap to a huge age; it reports
      // 0 instead.
      report.accessTokenAgeSeconds =
          now > values.accessTokenTime ? static_cast<int64>((now - values.accessTokenTime) / 10'000'000ULL) : 0;
    }
    // Compared by content: a pushed value equal to the shipped one also counts as built in.
    report.builtInClientID = values.clientID == kDefaultKorvexClientID;
    report.builtInClientSecret = values.clientSecret == kDefaultKorvexClientSecret;
    return report;
  }

  SystemProxyReport GetSystemProxyReport(const std::string& schemeWord) const override {
    SystemProxyReport report;
    try {
      report.found = DetectSystemProxy(schemeWord, report.host, report.port);
    } catch (const std::exception&) {
      // Drops a host or port written before the throw.
      report = SystemProxyReport();
    }
    return report;
  }

  KorvexProbeReport ProbeURL(const std::string& url) const override {
    KorvexProbeReport report;
    try {
      // The leading "::" is needed: inside the class the plain name finds this one-argument
      // method, not the free function.
      report.reachable = ::ProbeURL(url, ReadServiceRequestSettings(url), &report.failure);
    } catch (const std::exception&) {
      report.reachable = false;
      // Replaces whatever reason the probe had written before it threw.
      report.failure = "the probe could not be made";
    }
    return report;
  }
};

CREATE_PMINTERFACE(KorvexDiagnostics, kKorvexDiagnosticsImpl);
