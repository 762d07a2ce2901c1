#include "SignInRoutes.h"

#include "HtmlText.h"
#include "ServiceState.h"
#include "korvex_sim/UrlEncoding.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace korvex_sim {

namespace {

using httplib::Request;
using httplib::Response;
using Fields = std::map<std::string, std::string>;

constexpr const char* kAuthorizePath = "/v6/authentication/oauth2/authorize";

std::uint64_t SequenceOf(const Response& response) {
    const std::string text = response.get_header_value("X-Korvex-Sim-Request");
    std::uint64_t sequence = 0;
    std::from_chars(text.data(), text.data() + text.size(), sequence);
    return sequence;
}

void NoteStep(ServiceState& state, const Response& response, const std::string& step) {
    state.journal.NoteStep(SequenceOf(response), "authorize: " + step);
}

std::string Field(const Fields& fields, const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

void SendPage(Response& response, int status, const std::string& title, const std::string& body) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Frame-Options", "DENY");
    // form-action covers the redirect that answers the form too: the
    // loopback redirect URIs must be allowed, or the browser stops there.
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self' http://127.0.0.1:* http://[::1]:*");
    response.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + HtmlText::Escape(title) +
                             "</title></head><body><h1>" + HtmlText::Escape(title) + "</h1>" + body + "</body></html>",
                         "text/html; charset=utf-8");
}

// A request that fails a check gets this page and never a redirect: the
// redirect URI of a bad request cannot be trusted with an answer.
void Refuse(ServiceState& state, Response& response, const std::string& reason) {
    NoteStep(state, response, "refused: " + reason);
    SendPage(response, 400, "Sign-in refused", "<p id=\"error\">" + HtmlText::Escape(reason) + "</p>");
}

// The checks of an authorization request; the reason it fails, or nothing.
std::optional<std::string> Problem(ServiceState& state, const Fields& fields) {
    if (!state.tokens.KnowsClient(Field(fields, "client_id"))) {
        return "unknown client_id";
    }
    if (!AuthorizationDesk::IsLoopbackRedirect(Field(fields, "redirect_uri"))) {
        return "redirect_uri must be http://127.0.0.1:PORT/... or http://[::1]:PORT/...";
    }
    if (Field(fields, "response_type") != "code") {
        return "response_type must be code";
    }
    if (Field(fields, "code_challenge_method") != "S256") {
        return "code_challenge_method must be S256";
    }
    if (!AuthorizationDesk::IsS256Challenge(Field(fields, "code_challenge"))) {
        return "code_challenge must be 43 base64url characters";
    }
    return std::nullopt;
}

AuthorizationRequest RequestOf(const Fields& fields) {
    return AuthorizationRequest{Field(fields, "client_id"), Field(fields, "redirect_uri"),
                                Field(fields, "code_challenge"), Field(fields, "state")};
}

void RedirectWith(Response& response, const AuthorizationRequest& request, const std::string& parameters) {
    std::string location = request.redirectUri;
    location += location.find('?') == std::string::npos ? '?' : '&';
    location += parameters;
    if (!request.state.empty()) {
        location += "&state=" + UrlEncoding::Encode(request.state);
    }
    response.status = 302;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Location", location);
}

void IssueAndRedirect(ServiceState& state, Response& response, const AuthorizationRequest& request,
                      const std::string& user) {
    const std::string code = state.signIn.IssueCode(request, user);
    RedirectWith(response, request, "code=" + UrlEncoding::Encode(code));
}

std::string Hidden(const Fields& fields, const char* name) {
    return "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + HtmlText::Escape(Field(fields, name)) + "\">";
}

void ShowForm(Response& response, const Fields& fields, const std::string& message) {
    std::string body;
    if (!message.empty()) {
        body += "<p id=\"error\">" + HtmlText::Escape(message) + "</p>";
    }
    body += "<form id=\"signin\" method=\"post\" action=\"" + std::string(kAuthorizePath) + "\">";
    for (const char* name : {"response_type", "client_id", "redirect_uri", "code_challenge", "code_challenge_method",
                             "state"}) {
        body += Hidden(fields, name);
    }
    body += "<p><label>User name <input name=\"username\" id=\"username\" autocomplete=\"username\" value=\"" +
            HtmlText::Escape(Field(fields, "username")) + "\"></label></p>"
            "<p><label>Password <input type=\"password\" name=\"password\" id=\"password\" "
            "autocomplete=\"current-password\"></label></p>"
            "<p><button type=\"submit\" id=\"approve\" name=\"approve\" value=\"1\">Sign in</button> "
            "<button type=\"submit\" id=\"deny\" name=\"deny\" value=\"1\">Cancel</button></p></form>";
    SendPage(response, 200, "Sign in to Korvex", body);
}

void ServeAuthorize(ServiceState& state, const Request& request, Response& response) {
    Fields fields;
    for (const auto& [name, value] : request.params) {
        fields.emplace(name, value);   // the first occurrence of a name wins
    }
    if (const auto problem = Problem(state, fields)) {
        Refuse(state, response, *problem);
        return;
    }
    const std::string user = state.signIn.AutoApproveUser();
    if (!user.empty()) {
        NoteStep(state, response, "approved at once as " + user + "; code issued");
        IssueAndRedirect(state, response, RequestOf(fields), user);
        return;
    }
    NoteStep(state, response, "sign-in form shown");
    ShowForm(response, fields, "");
}

void ServeSignInForm(ServiceState& state, const Request& request, Response& response) {
    const auto form = UrlEncoding::ParseForm(request.body);
    if (!form) {
        Refuse(state, response, "malformed form body");
        return;
    }
    if (const auto problem = Problem(state, *form)) {
        Refuse(state, response, *problem);
        return;
    }
    const AuthorizationRequest authorization = RequestOf(*form);
    if (!Field(*form, "deny").empty()) {
        NoteStep(state, response, "cancelled by the user");
        RedirectWith(response, authorization, "error=access_denied");
        return;
    }
    const std::string user = Field(*form, "username");
    if (!state.signIn.CheckUser(user, Field(*form, "password"))) {
        NoteStep(state, response, "wrong user name or password; form shown again");
        ShowForm(response, *form, "Wrong user name or password.");
        return;
    }
    NoteStep(state, response, "signed in as " + user + "; code issued");
    IssueAndRedirect(state, response, authorization, user);
}

} // namespace

void SignInRoutes::Install(httplib::Server& server, ServiceState& state) {
    server.Get(kAuthorizePath, [&state](const Request& request, Response& response) {
        ServeAuthorize(state, request, response);
    });
    server.Post(kAuthorizePath, [&state](const Request& request, Response& response) {
        ServeSignInForm(state, request, response);
    });
}

} // namespace korvex_sim
