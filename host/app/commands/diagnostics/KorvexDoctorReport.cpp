/*
 * Adds the Korvex client's proxies, token state and connector to the doctor report, and prints
 * them as text. AddKorvexDoctorReport queries the diagnostics and the facade once and lends plain
 * pointers to the helpers, which take null and leave null members for what they could not ask. The
 * printer works from the JSON alone and must run after the members were added.
 */
#include "KorvexDoctorReport.h"

#include <cstdio>
#include <string>

#include "IKorvexDiagnostics.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace vchost_app {
namespace {

nlohmann::json ProxyMember(const IKorvexDiagnostics& diagnostics, bool httpsLinks) {
  const KorvexProxyReport proxy = diagnostics.GetProxyReport(httpsLinks);
  return {{"found", proxy.found},
          {"server", proxy.server},
          {"port", proxy.port},
          {"credentials_set", proxy.credentialsSet}};
}

nlohmann::json Proxies(const IKorvexDiagnostics* diagnostics) {
  if (diagnostics == nullptr) return {{"http", nullptr}, {"https", nullptr}};
  return {{"http", ProxyMember(*diagnostics, false)}, {"https", ProxyMember(*diagnostics, true)}};
}

// The members start as null and have two independent sources: the facade gives the account URL,
// the diagnostics the rest. If one is missing, the other's members are still filled.
nlohmann::json Tokens(const IKorvexDiagnostics* diagnostics, const IKorvexFacade* facade) {
  nlohmann::json tokens{{"account_url", nullptr},
                        {"access_token_present", nullptr},
                        {"refresh_token_present", nullptr},
                        {"access_token_age_s", nullptr},
                        {"client_id_built_in", nullptr},
                        {"client_secret_built_in", nullptr}};
  if (facade != nullptr) {
    std::string accountURL;
    facade->GetAccountURL(accountURL);
    tokens["account_url"] = accountURL;
  }
  if (diagnostics != nullptr) {
    const KorvexTokenReport report = diagnostics->GetTokenReport();
    tokens["access_token_present"] = report.accessTokenPresent;
    tokens["refresh_token_present"] = report.refreshTokenPresent;
    // A negative age leaves the null in place, while an age of 0 is a real value and is reported.
    if (report.accessTokenAgeSeconds >= 0) tokens["access_token_age_s"] = report.accessTokenAgeSeconds;
    tokens["client_id_built_in"] = report.builtInClientID;
    tokens["client_secret_built_in"] = report.builtInClientSecret;
  }
  return tokens;
}

// Reachable has three values. It is null when the properties or the diagnostics are missing, since
// nothing was tried; false with a reason when the URL is empty or the probe failed; and true with
// a null failure when the probe got through.
nlohmann::json Connector(const IKorvexDiagnostics* diagnostics) {
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  if (!properties) return {{"url", nullptr}, {"reachable", nullptr}, {"failure", nullptr}};
  const std::string url = properties->GetConnectorURL().GetUTF8String();
  nlohmann::json connector{{"url", url}, {"reachable", nullptr}, {"failure", nullptr}};
  // An empty URL is answered without a probe, so this result does not need the diagnostics.
  if (url.empty()) {
    connector["reachable"] = false;
    connector["failure"] = "no connector URL";
  } else if (diagnostics != nullptr) {
    const KorvexProbeReport probe = diagnostics->ProbeURL(url);
    connector["reachable"] = probe.reachable;
    if (!probe.reachable) connector["failure"] = probe.failure;
  }
  return connector;
}

// Strings are taken out before the fallback because dump would put quotes around them; numbers do
// go through dump, so a port of 8080 gives "8080".
std::string Text(const nlohmann::json& value) {
  if (value.is_null()) return "unknown";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
  return value.dump();
}

}  // namespace

void AddKorvexDoctorReport(nlohmann::json& report) {
  // These two own the references for the whole function, so the plain pointers handed to the
  // helpers stay valid during the calls.
  InterfacePtr<IKorvexDiagnostics> diagnostics(UtilsBoss::QueryUtils<IKorvexDiagnostics>());
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  report["proxy"] = Proxies(diagnostics.get());
  report["tokens"] = Tokens(diagnostics.get(), facade.get());
  report["connector"] = Connector(diagnostics.get());
}

void PrintKorvexDoctorReport(const nlohmann::json& report) {
  for (const char* scheme : {"http", "https"}) {
    const nlohmann::json& proxy = report["proxy"][scheme];
    // Missing diagnostics and a proxy that was not found print the same line. The null test comes
    // first because looking up "found" in a const null value throws.
    if (proxy.is_null() || !proxy["found"].get<bool>()) {
      std::printf("proxy for %s links: none\n", scheme);
      continue;
    }
    std::printf("proxy for %s links: %s port %s%s\n", scheme, Text(proxy["server"]).c_str(),
                Text(proxy["port"]).c_str(), proxy["credentials_set"].get<bool>() ? " (credentials set)" : "");
  }
  const nlohmann::json& tokens = report["tokens"];
  std::printf("account URL: %s\n", Text(tokens["account_url"]).c_str());
  std::printf("access token: %s, refresh token: %s, access token age: %s s\n",
              Text(tokens["access_token_present"]).c_str(), Text(tokens["refresh_token_present"]).c_str(),
              Text(tokens["access_token_age_s"]).c_str());
  std::printf("built-in client id: %s, built-in client secret: %s\n", Text(tokens["client_id_built_in"]).c_str(),
              Text(tokens["client_secret_built_in"]).c_str());
  const nlohmann::json& connector = report["connector"];
  // A suffix for the reachable text, empty when there is no failure: "HTTP status 404" gives
  // "(reachable: no, HTTP status 404)".
  const std::string why = connector["failure"].is_string() ? ", " + connector["failure"].get<std::string>() : "";
  std::printf("connector URL: %s (reachable: %s%s)\n", Text(connector["url"]).c_str(),
              Text(connector["reachable"]).c_str(), why.c_str());
}

}  // namespace vchost_app
