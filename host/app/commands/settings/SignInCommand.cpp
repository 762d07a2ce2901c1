// vchost signin ACCOUNT_URL [--timeout S] [--no-browser] [--json]
// vchost signout
//
// The headless host stands in for the Korvex panel, which signs the user in
// and hands the account URL and the tokens to the connector through
// scripting. Signing in is the native-application flow of OAuth 2.0 (RFC
// 8252: the system browser and a loopback redirect; RFC 7636: PKCE, S256):
// a listener on 127.0.0.1, the authorization request in the browser, one
// redirect back with the code, the code exchanged at the token endpoint the
// connector's refresh uses, and the three values set through the scripting
// properties the panel sets. No token is ever printed, logged or passed on a
// command line.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Commands.h"
#include "HostScripting.h"
#include "IKorvexDiagnostics.h"
#include "IKorvexFacade.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "StopSignals.h"
#include "UtilsBoss.h"
#include "platform/Browser.h"
#include "signin/AuthorizationCodeExchange.h"
#include "signin/AuthorizeEndpoint.h"
#include "signin/LoopbackRedirectListener.h"
#include "signin/PkceSecrets.h"
#include "signin/SignInHint.h"
#include "signin/SignInRecord.h"

namespace vchost_app {
namespace {

using vchost::Scripting;
using vchost::ScriptNameKind;

constexpr const char* kSignInUsage = "signin ACCOUNT_URL [--timeout S] [--no-browser] [--json]";
constexpr long kDefaultTimeoutSeconds = 300;
constexpr long kLongestTimeoutSeconds = 86400;

struct SignInArguments {
  std::string accountURL;
  long timeoutSeconds = kDefaultTimeoutSeconds;
  bool noBrowser = false;
};

int Usage(const std::string& why) {
  ReportError("usage", why + "; usage: vchost " + kSignInUsage);
  return 2;
}

bool ParseArguments(const CommandArguments& args, SignInArguments& out, int& status) {
  if (const std::optional<std::string> value = args.Value("--timeout")) {
    long seconds = 0;
    const auto parsed = std::from_chars(value->data(), value->data() + value->size(), seconds);
    if (value->empty() || parsed.ec != std::errc() || parsed.ptr != value->data() + value->size() || seconds < 1 ||
        seconds > kLongestTimeoutSeconds) {
      status = Usage("--timeout takes whole seconds from 1 to 86400");
      return false;
    }
    out.timeoutSeconds = seconds;
  }
  out.noBrowser = args.Has("--no-browser");
  if (args.words.size() > 1) {
    status = Usage("unexpected " + args.words[1]);
    return false;
  }
  if (!args.words.empty()) out.accountURL = args.words[0];
  if (out.accountURL.empty()) {
    status = Usage("no account URL given");
    return false;
  }
  if (WebScheme(out.accountURL).empty() || out.accountURL.find_first_of("?#") != std::string::npos) {
    status = Usage("the account URL must be an http or https URL without query or fragment: " + out.accountURL);
    return false;
  }
  if (out.accountURL.back() != '/') out.accountURL.push_back('/');
  return true;
}

std::string Encoded(const std::string& value) {
  std::string text;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char character : value) {
    const bool unreserved = std::isalnum(character) || character == '-' || character == '.' || character == '_' ||
                            character == '~';
    if (unreserved) {
      text.push_back(static_cast<char>(character));
    } else {
      text.push_back('%');
      text.push_back(kHex[character >> 4]);
      text.push_back(kHex[character & 0xF]);
    }
  }
  return text;
}

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  for (const char character : text) {
    switch (character) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped.push_back(character);
    }
  }
  return escaped;
}

std::string Page(const std::string& title, const std::string& text) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + EscapeHtml(title) + "</title></head><body><h1>" +
         EscapeHtml(title) + "</h1><p id=\"result\">" + EscapeHtml(text) + "</p></body></html>";
}

// The client id and secret the connector's token store holds: the ones the
// panel set, else the built-in ones of this build.
void ClientInForce(const IKorvexFacade& facade, const IKorvexDiagnostics* diagnostics, std::string& id,
                   std::string& secret) {
  const KorvexTokenReport report = diagnostics != nullptr ? diagnostics->GetTokenReport() : KorvexTokenReport();
  if (report.builtInClientID) {
    id = VC_KORVEX_CLIENT_ID;
  } else {
    facade.GetClientID(id);
  }
  if (report.builtInClientSecret) {
    secret = VC_KORVEX_CLIENT_SECRET;
  } else {
    facade.GetClientSecret(secret);
  }
}

// The connector's transfer settings for the token request: certificate
// check, connect and stall bounds, and the proxy the connector resolved.
void ApplyConnectorSettings(const IKorvexDiagnostics* diagnostics, bool https, CodeExchangeRequest& request) {
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  if (properties) {
    request.verifyCertificate = properties->GetVerifySSLCertificate();
    request.connectTimeout = properties->GetConnectTimeout();
    request.stallSeconds = properties->GetStallTimeout();
  }
  if (diagnostics == nullptr) return;
  const KorvexProxyReport proxy = diagnostics->GetProxyReport(https);
  if (!proxy.found) return;
  request.proxyServer = proxy.server;
  request.proxyPort = proxy.port;
  if (proxy.credentialsSet && properties) {
    const std::string id = https ? properties->GetHTTPSProxyID() : properties->GetHTTPProxyID();
    const std::string password = https ? properties->GetHTTPSProxyPW() : properties->GetHTTPProxyPW();
    if (!id.empty()) request.proxyCredentials = id + ":" + password;
  }
}

// Sets the Korvex text property `name` on the application, as the panel does.
bool SetKorvexValue(const char* name, const std::string& value, std::string& why) {
  const std::optional<ScriptID> property = Scripting::FindID(ScriptNameKind::kProperty, name);
  if (!property) {
    why = std::string("no loaded plug-in has the script property ") + name;
    return false;
  }
  ScriptData data;
  if (!Scripting::ParseValue("text", value, data, why)) return false;
  const vchost::ScriptResult result = Scripting::Set(Scripting::Application(), *property, data);
  if (result.code != kSuccess) {
    why = std::string(name) + ": " + std::to_string(result.code) + " " + result.message;
    return false;
  }
  return true;
}

struct HandOver {
  std::string accountURL;
  std::string accessToken;
  std::string refreshToken;
};

bool SetAll(const HandOver& values, std::string& why) {
  return SetKorvexValue("korvexAccountURL", values.accountURL, why) &&
         SetKorvexValue("korvexAccessToken", values.accessToken, why) &&
         SetKorvexValue("korvexRefreshToken", values.refreshToken, why);
}

// Hands the values over; when one set fails, the earlier values are set back.
bool HandOverToConnector(const IKorvexFacade& facade, const HandOver& values, std::string& why) {
  HandOver previous;
  facade.GetAccountURL(previous.accountURL);
  facade.GetAccessToken(previous.accessToken);
  facade.GetRefreshToken(previous.refreshToken);
  if (SetAll(values, why)) return true;
  std::string ignored;
  SetAll(previous, ignored);
  return false;
}

int Fail(const std::string& why) {
  ReportError("signin", why + "; nothing stored");
  return 1;
}

struct Redirect {
  bool signedIn = false;
  std::string failure;
  CodeExchangeResult tokens;
};

// The authorize endpoint's address for this sign-in: the code flow with PKCE
// (S256), redirected to the loopback listener.
std::string AuthorizeURL(const std::string& endpoint, const CodeExchangeRequest& exchange, const PkceSecrets& secrets) {
  return endpoint + (endpoint.find('?') == std::string::npos ? "?" : "&") +
         "response_type=code&client_id=" + Encoded(exchange.clientID) + "&redirect_uri=" + Encoded(exchange.redirectURI) +
         "&code_challenge=" + Encoded(secrets.challenge) + "&code_challenge_method=S256&state=" + Encoded(secrets.state);
}

// Opens `authorizeURL` in the system browser (not with --no-browser) and
// says on standard error where to sign in and how long vchost waits.
void OpenSignInPage(const SignInArguments& arguments, const std::string& authorizeURL) {
  const bool opened = !arguments.noBrowser && vcplatform::OpenInBrowser(authorizeURL, "");
  if (opened) {
    std::fprintf(stderr, "Signing in to %s in your browser. If it did not open, open this address:\n  %s\n",
                 vchost::OneLine(arguments.accountURL).c_str(), authorizeURL.c_str());
  } else {
    if (!arguments.noBrowser) std::fprintf(stderr, "The browser could not be started.\n");
    std::fprintf(stderr, "Open this address in a browser to sign in to %s:\n  %s\n",
                 vchost::OneLine(arguments.accountURL).c_str(), authorizeURL.c_str());
  }
  std::fprintf(stderr, "Waiting for the sign-in (at most %ld s) ...\n", arguments.timeoutSeconds);
  std::fflush(stderr);
}

// The loopback listener's answer to one request: the sign-in's redirect
// (its state checked) has its code exchanged for tokens, into `redirect`;
// any other request is turned away and the wait goes on.
RedirectAnswer AnswerRedirect(const RedirectRequest& request, const PkceSecrets& secrets, CodeExchangeRequest& exchange,
                              Redirect& redirect) {
  RedirectAnswer answer;
  const auto state = request.query.find("state");
  if (request.method != "GET" || request.path != "/callback" || state == request.query.end()) {
    answer.page = Page("Bad request", "This is not the sign-in's redirect.");
    return answer;
  }
  answer.last = true;
  const auto error = request.query.find("error");
  const auto code = request.query.find("code");
  if (state->second != secrets.state) {
    redirect.failure = "the redirect's state does not match this sign-in's (a stale or forged redirect)";
  } else if (error != request.query.end()) {
    const auto description = request.query.find("error_description");
    redirect.failure = "the service refused the sign-in: " + vchost::OneLine(error->second) +
                       (description != request.query.end() ? " (" + vchost::OneLine(description->second) + ")" : "");
  } else if (code == request.query.end() || code->second.empty()) {
    redirect.failure = "the redirect carries no code";
  } else {
    exchange.code = code->second;
    redirect.tokens = ExchangeAuthorizationCode(exchange);
    exchange.code.clear();
    if (redirect.tokens.granted) {
      redirect.signedIn = true;
    } else {
      redirect.failure = redirect.tokens.failure;
    }
  }
  if (redirect.signedIn) {
    answer.status = 200;
    answer.page = Page("Signed in", "You are signed in to Korvex. You may close this window.");
  } else {
    answer.page = Page("Sign-in failed", redirect.failure);
  }
  return answer;
}

// The sign-in recorded (account, user, time) for doctor, then reported.
int ReportSignedIn(const std::string& accountURL, const std::string& user, bool json) {
  SignInRecord record;
  record.accountURL = accountURL;
  record.user = user;
  record.signedInAt = UtcTimeText();
  if (std::string why; !record.Save(why)) ReportError("signin", "the sign-in record was not saved: " + why);
  if (json) {
    PrintJSON({{"signed_in", true},
               {"account_url", record.accountURL},
               {"user", record.user.empty() ? nlohmann::json(nullptr) : nlohmann::json(record.user)},
               {"since", record.signedInAt}});
  } else if (record.user.empty()) {
    std::printf("Signed in to %s.\n", vchost::OneLine(record.accountURL).c_str());
  } else {
    std::printf("Signed in as %s to %s.\n", vchost::OneLine(record.user).c_str(),
                vchost::OneLine(record.accountURL).c_str());
  }
  return 0;
}

}  // namespace

int RunSignInCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  SignInArguments arguments;
  int status = 0;
  if (!ParseArguments(args, arguments, status)) return status;
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  InterfacePtr<IKorvexDiagnostics> diagnostics(UtilsBoss::QueryUtils<IKorvexDiagnostics>());
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  if (!facade) return Fail("the connector's Korvex facade is missing (is the model plug-in loaded?)");

  std::string why;
  const AuthorizeEndpointSetting setting =
      ReadAuthorizeEndpointSetting(properties ? properties->GetFileReport().path : std::string());
  const std::optional<std::string> endpoint = AuthorizeEndpoint(arguments.accountURL, setting, why);
  if (!endpoint) return Fail(why);
  const std::optional<PkceSecrets> secrets = MakePkceSecrets();
  if (!secrets) return Fail("no random source (libsodium)");
  LoopbackRedirectListener listener;
  if (!listener.Open(why)) return Fail("cannot listen on 127.0.0.1: " + why);

  CodeExchangeRequest exchange;
  exchange.accountURL = arguments.accountURL;
  exchange.redirectURI = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/callback";
  exchange.verifier = secrets->verifier;
  ClientInForce(*facade, diagnostics.get(), exchange.clientID, exchange.clientSecret);
  ApplyConnectorSettings(diagnostics.get(), WebScheme(arguments.accountURL) == "https", exchange);

  OpenSignInPage(arguments, AuthorizeURL(*endpoint, exchange, *secrets));

  Redirect redirect;
  const auto decide = [&](const RedirectRequest& request) { return AnswerRedirect(request, *secrets, exchange, redirect); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(arguments.timeoutSeconds);
  StopSignals stopSignals;
  const LoopbackRedirectListener::Outcome outcome =
      listener.Serve(decide, deadline, [] { return StopSignals::Received() != 0; }, why);
  switch (outcome) {
    case LoopbackRedirectListener::Outcome::kTimedOut:
      return Fail("no sign-in came back within " + std::to_string(arguments.timeoutSeconds) + " s");
    case LoopbackRedirectListener::Outcome::kInterrupted:
      return Fail(std::string("interrupted by ") + StopSignalName(StopSignals::Received()));
    case LoopbackRedirectListener::Outcome::kFailed:
      return Fail("the loopback listener failed: " + why);
    case LoopbackRedirectListener::Outcome::kTaken:
      break;
  }
  if (!redirect.signedIn) return Fail(redirect.failure);

  HandOver values{arguments.accountURL, redirect.tokens.accessToken, redirect.tokens.refreshToken};
  const bool handed = HandOverToConnector(*facade, values, why);
  values.accessToken.assign(values.accessToken.size(), '\0');
  values.refreshToken.assign(values.refreshToken.size(), '\0');
  redirect.tokens.accessToken.assign(redirect.tokens.accessToken.size(), '\0');
  redirect.tokens.refreshToken.assign(redirect.tokens.refreshToken.size(), '\0');
  if (!handed) return Fail("handing the tokens to the connector failed: " + why);
  session.RunUntilIdle();

  return ReportSignedIn(arguments.accountURL, redirect.tokens.userName, json);
}

int RunSignOutCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (!args.words.empty()) {
    ReportError("usage", "signout takes no arguments; usage: vchost signout [--json]");
    return 2;
  }
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  if (!facade) {
    ReportError("signout", "the connector's Korvex facade is missing (is the model plug-in loaded?)");
    return 1;
  }
  std::string accountURL;
  facade->GetAccountURL(accountURL);
  std::string why;
  if (!SetKorvexValue("korvexAccessToken", "", why) || !SetKorvexValue("korvexRefreshToken", "", why)) {
    ReportError("signout", why);
    return 1;
  }
  session.RunUntilIdle();
  SignInRecord record = SignInRecord::Load();
  record.accountURL = accountURL;
  record.signedOutAt = UtcTimeText();
  record.signedInAt.clear();
  if (!record.Save(why)) ReportError("signout", "the sign-in record was not saved: " + why);
  if (json) {
    PrintJSON({{"signed_in", false}, {"account_url", accountURL}});
  } else {
    std::printf("Signed out%s%s (the account URL stays).\n", accountURL.empty() ? "" : " of ",
                vchost::OneLine(accountURL).c_str());
  }
  return 0;
}

}  // namespace vchost_app
