/*
 * Gathers the sign-in state into one JSON object and prints such an object as text. The first half
 * asks the connector's interfaces and the stored sign-in record, and writes null for what is
 * unknown. The second half reads nothing but the JSON, so it relies on the keys, types and
 * pairings the first half sets up. A change to one of them has to be made in both.
 */
#include "signin/SignInDoctorReport.h"

#include <cstdio>
#include <string>

#include "HostSession.h"
#include "IKorvexDiagnostics.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "signin/AuthorizeEndpoint.h"
#include "signin/SignInHint.h"
#include "signin/SignInRecord.h"

namespace vchost_app {
namespace {

// Gives null rather than "" so that the printing half can tell a missing value from a present one
// with is_string().
nlohmann::json TextOrNull(const std::string& text) { return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text); }

// Reports the setting as found and what AuthorizeEndpoint makes of it; at most one of "url" and
// "problem" is filled. Without the properties interface the path is empty, which reads as no
// setting.
nlohmann::json Endpoint(const std::string& accountURL) {
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  const AuthorizeEndpointSetting setting =
      ReadAuthorizeEndpointSetting(properties ? properties->GetFileReport().path : std::string());
  nlohmann::json endpoint{{"setting", TextOrNull(setting.value)},
                          {"line", setting.line == 0 ? nlohmann::json(nullptr) : nlohmann::json(setting.line)},
                          {"url", nullptr},
                          {"problem", nullptr}};
  // With neither an account URL nor a setting there is nothing to build or judge, so both fields
  // stay null and the printer says "none" instead of "unusable".
  if (accountURL.empty() && setting.value.empty()) return endpoint;
  std::string why;
  const auto url = AuthorizeEndpoint(accountURL, setting, why);
  if (url) {
    endpoint["url"] = *url;
  } else {
    endpoint["problem"] = why;
  }
  return endpoint;
}

}  // namespace

// Works with any of the interfaces missing: no facade leaves the account URL empty, which is
// reported as null, and no diagnostics counts as signed out.
void AddSignInDoctorReport(nlohmann::json& report) {
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  InterfacePtr<IKorvexDiagnostics> diagnostics(UtilsBoss::QueryUtils<IKorvexDiagnostics>());
  std::string accountURL;
  if (facade) facade->GetAccountURL(accountURL);
  bool signedIn = false;
  if (diagnostics) {
    const KorvexTokenReport tokens = diagnostics->GetTokenReport();
    // Both tokens are needed; an access token without a refresh token is reported as not signed
    // in.
    signedIn = tokens.accessTokenPresent && tokens.refreshTokenPresent;
  }
  const SignInRecord record = SignInRecord::Load();
  // The record speaks for the tokens only while they are the ones its
  // sign-in handed over to this account.
  const bool recorded = signedIn && !record.signedInAt.empty() && record.accountURL == accountURL;
  // The user and the sign-in time are given only when the record belongs to the present tokens.
  // The sign-out time and the request for tokens come straight from the record, whatever tokens
  // are set now.
  report["sign_in"] = {{"signed_in", signedIn},
                       {"account_url", TextOrNull(accountURL)},
                       {"through_vchost_signin", recorded},
                       {"user", recorded ? TextOrNull(record.user) : nlohmann::json(nullptr)},
                       {"since", recorded ? TextOrNull(record.signedInAt) : nlohmann::json(nullptr)},
                       {"signed_out_at", TextOrNull(record.signedOutAt)},
                       {"tokens_asked_again", !record.tokensAskedAt.empty()},
                       {"tokens_asked_again_at", TextOrNull(record.tokensAskedAt)},
                       {"sign_in_again", SignInAgainCommand()},
                       {"authorize_endpoint", Endpoint(accountURL)}};
}

// Needs a report that AddSignInDoctorReport has filled: operator[] on a const json object must not
// be given a missing key, and get throws on a value of another type.
void PrintSignInDoctorReport(const nlohmann::json& report) {
  const nlohmann::json& signIn = report["sign_in"];
  const std::string account = signIn["account_url"].is_string() ? signIn["account_url"].get<std::string>() : "";
  if (!signIn["signed_in"].get<bool>()) {
    // The joined text is a temporary that lives until the printf statement ends, so its c_str() is
    // valid for the call. Both branches are plain C strings, as %s needs.
    std::printf("signed in: no%s\n",
                signIn["signed_out_at"].is_string()
                    ? (" (signed out at " + signIn["signed_out_at"].get<std::string>() + ")").c_str()
                    : "");
  } else if (signIn["through_vchost_signin"].get<bool>()) {
    // Carries its own leading blank, so that a record without a user prints "signed in: to ..."
    // with no gap.
    const std::string user = signIn["user"].is_string() ? " as " + signIn["user"].get<std::string>() : "";
    // "since" can be read as a string without a check, because "through_vchost_signin" is true
    // only when the sign-in time is not empty.
    std::printf("signed in:%s to %s since %s\n", vchost::OneLine(user).c_str(), vchost::OneLine(account).c_str(),
                signIn["since"].get<std::string>().c_str());
  } else {
    std::printf("signed in: tokens for %s were set through scripting (since unknown)\n",
                vchost::OneLine(account).c_str());
  }
  // The flag and the time come from the same field of the record, so true here means that the time
  // is a string.
  if (signIn["tokens_asked_again"].get<bool>()) {
    std::printf("tokens asked for again: yes, at %s; sign in again: %s\n",
                signIn["tokens_asked_again_at"].get<std::string>().c_str(),
                vchost::OneLine(signIn["sign_in_again"].get<std::string>()).c_str());
  } else {
    std::printf("tokens asked for again: no\n");
  }
  const nlohmann::json& endpoint = signIn["authorize_endpoint"];
  // A non-null "setting" comes with a line number, since the reader sets both together; the
  // conversion to int relies on that.
  const std::string where = endpoint["setting"].is_string()
                                ? std::string(kAuthorizeURLKey) + ", line " + std::to_string(endpoint["line"].get<int>())
                                : "built from the account URL";
  if (endpoint["url"].is_string()) {
    std::printf("authorization endpoint: %s (%s)\n", vchost::OneLine(endpoint["url"].get<std::string>()).c_str(),
                where.c_str());
  } else if (endpoint["problem"].is_string()) {
    std::printf("authorization endpoint: unusable: %s\n", vchost::OneLine(endpoint["problem"].get<std::string>()).c_str());
  } else {
    std::printf("authorization endpoint: none (no account URL)\n");
  }
}

}  // namespace vchost_app
