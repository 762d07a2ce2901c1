/*
 * Answers the simulated service's HTTP requests: asset metadata, downloads, renditions, OAuth
 * tokens, workflow media and plain web resources. Before routing, a request outside the control
 * paths is journaled, its number put in a response header and, unless it is a redirect hop, a
 * matching fault applied. The route's handler then writes the answer from ServiceState. After
 * routing, the number leads back to the journal entry and to a noted drip or truncation. The
 * server's worker threads share that one ServiceState. A helper that refuses has already written
 * the answer, so its caller just returns.
 */
#include "ServiceRoutes.h"

#include "ConnectionDropper.h"
#include "HtmlText.h"
#include "HttpStatus.h"
#include "RequestFacts.h"
#include "ServiceState.h"
#include "korvex_sim/SecretText.h"
#include "korvex_sim/TimeText.h"
#include "korvex_sim/UrlEncoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

namespace korvex_sim {

namespace {

using httplib::Request;
using httplib::Response;
using Json = nlohmann::ordered_json;

// Carries the journal number from BeforeRouting to the later stages, which get the same Response;
// the client receives it too.
constexpr const char* kSequenceHeader = "X-Korvex-Sim-Request";
// Marks an answer whose connection was cut, so that Record leaves the journal entry uncompleted
// and the error handler adds no body.
constexpr const char* kDroppedHeader = "X-Korvex-Sim-Dropped";
constexpr const char* kSubscriptionHeader = "Ocp-Apim-Subscription-Key";

// Bytes that are not valid UTF-8 become the replacement character; with the library's default
// handler dump would throw. An indent of -1 gives compact text on one line.
std::string Dump(const Json& json, int indent = -1) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void SendJson(Response& response, int status, const Json& json, int indent = -1) {
    response.status = status;
    response.set_content(Dump(json, indent), "application/json");
}

// A service answer, written as the simulator's JSON writer is set to: plain,
// or escaped as many JSON writers do (every "/" as \/, "&" as \u0026 and
// every character beyond ASCII as \uXXXX, surrogate pairs included), which
// a client must decode. Outside strings JSON holds neither "/" nor "&", so
// replacing them in the whole text touches string contents only.
void SendAnswer(const ServiceState& state, Response& response, const Json& json, int indent = -1) {
    // Loaded once, so a switch flipped meanwhile cannot mix both styles in one answer. Refusals go
    // through SendError and stay plain either way.
    if (!state.escapedJson.load()) {
        SendJson(response, 200, json, indent);
        return;
    }
    const std::string plain = json.dump(indent, ' ', true, Json::error_handler_t::replace);
    std::string escaped;
    escaped.reserve(plain.size() + plain.size() / 8);
    for (const char character : plain) {
        if (character == '/') {
            escaped += "\\/";
        } else if (character == '&') {
            escaped += "\\u0026";
        } else {
            escaped.push_back(character);
        }
    }
    response.status = 200;
    response.set_content(escaped, "application/json");
}

void SendError(Response& response, int status, const std::string& error, const std::string& description) {
    SendJson(response, status, Json{{"error", error}, {"error_description", description}});
}

// The cast to unsigned char matters: tolower on a negative char, as a byte above 127 can be, is
// undefined behaviour.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return text;
}

// Takes what follows the last dot, without the dot: Report.v2.PDF gives pdf, while README and a
// name ending in a dot give an empty text.
std::string ExtensionOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : LowerCase(fileName.substr(dot + 1));
}

// Expects the extension without its dot, in either case. The table is built once on first use and
// only read afterwards, so worker threads can share it; an extension not listed, or none, is
// served as plain bytes.
std::string ContentTypeFor(const std::string& extension) {
    static const std::map<std::string, std::string> types = {
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"png", "image/png"}, {"gif", "image/gif"},
        {"tif", "image/tiff"}, {"tiff", "image/tiff"}, {"pdf", "application/pdf"},
        {"eps", "application/postscript"}, {"txt", "text/plain"}, {"html", "text/html"},
        {"xml", "application/xml"}, {"indd", "application/x-indesign"}, {"idml", "application/vnd.adobe.indesign-idml-package"},
    };
    const auto found = types.find(LowerCase(extension));
    return found == types.end() ? "application/octet-stream" : found->second;
}

bool IsSecretHeader(const std::string& name) {
    const std::string lower = LowerCase(name);
    return lower == "authorization" || lower == "proxy-authorization" || lower == "ocp-apim-subscription-key";
}

// ---- journal and faults, around every service request ----

JournalEntry MakeEntry(const Request& request, const std::string& scheme) {
    JournalEntry entry;
    entry.time = std::chrono::system_clock::now();
    entry.scheme = scheme;
    entry.clientAddress = request.remote_addr;
    entry.clientPort = request.remote_port;
    entry.method = request.method;
    entry.path = request.path;
    entry.query = RequestFacts::RawQuery(request);
    // The body is read after this point; until the answer, take the declared size.
    const std::string declared = request.get_header_value("Content-Length");
    // A missing or non-numeric Content-Length makes from_chars fail, which leaves bodySize at its
    // initial value. Record later replaces it with the size of request.body.
    std::from_chars(declared.data(), declared.data() + declared.size(), entry.bodySize);
    for (const auto& [name, value] : request.headers) {
        // cpp-httplib adds these itself; they were not sent by the client.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") {
            continue;
        }
        if (IsSecretHeader(name)) {
            entry.headers.push_back(JournalHeader{name, SecretText::Mask(value), SecretText::Digest(value)});
        } else {
            entry.headers.push_back(JournalHeader{name, value, {}});
        }
        if (LowerCase(name) == "authorization") {
            entry.hasAuthorization = true;
        }
    }
    return entry;
}

// Gives 0 when the header is absent or not a number, as for control requests, which BeforeRouting
// lets through without one. Record takes 0 as having no journal entry.
std::uint64_t SequenceOf(const Response& response) {
    const std::string text = response.get_header_value(kSequenceHeader);
    std::uint64_t sequence = 0;
    std::from_chars(text.data(), text.data() + text.size(), sequence);
    return sequence;
}

// The target is encoded because it holds its own path and query: for /a?x=1&y=2 a bare & would end
// the to parameter and lose y=2. ServeHop reads the three values back.
std::string HopURL(const std::string& base, int remaining, int status, const std::string& target) {
    return base + "/_hops/" + std::to_string(remaining) + "?status=" + std::to_string(status) +
           "&to=" + UrlEncoding::Encode(target);
}

httplib::Server::HandlerResponse ApplyFault(ServiceState& state, const std::string& scheme, const Fault& fault,
                                            const Request& request, Response& response) {
    // Handled ends the request with the answer written here; Unhandled lets routing go on, either
    // after a wait or with a note that AfterRouting acts on. AfterRouting runs in both cases, so
    // an injected status reaches the journal too.
    switch (fault.kind) {
    case FaultKind::Status:
        if (fault.status == 401) {
            response.set_header("WWW-Authenticate", "Bearer realm=\"korvex\", error=\"invalid_token\"");
        }
        SendError(response, fault.status, "injected_fault", "status injected by the control API");
        return httplib::Server::HandlerResponse::Handled;
    case FaultKind::Delay:
        // The wait ends early when the simulator stops, so a long delay does not keep a worker
        // thread busy through shutdown.
        state.stop.WaitFor(fault.duration);
        return httplib::Server::HandlerResponse::Unhandled;
    case FaultKind::Stall:
        state.stop.WaitFor(fault.duration);
        ConnectionDropper::Drop(request);
        // Needed as well as the dropped connection: AfterRouting still runs, and without this
        // header it would complete the journal entry with the 503 as though it had been answered.
        response.set_header(kDroppedHeader, "1");
        response.status = 503;
        return httplib::Server::HandlerResponse::Handled;
    case FaultKind::Truncate:
        // Only noted here, as the body does not exist yet; AfterRouting cuts it once the handler
        // has filled it in.
        state.truncations.Note(SequenceOf(response), fault.keepBytes);
        return httplib::Server::HandlerResponse::Unhandled;
    case FaultKind::Drip:
        state.drips.Note(SequenceOf(response), fault.bytesPerSecond);
        return httplib::Server::HandlerResponse::Unhandled;
    case FaultKind::RedirectChain: {
        const std::string base = RequestFacts::BaseURL(request, scheme);
        const std::string target = request.target;
        response.status = fault.status;
        // With three redirects this answer points to /_hops/2, that one to /_hops/1, and that one
        // to the target. With one redirect or fewer the target follows directly.
        response.set_header("Location", fault.redirects <= 1 ? base + target
                                                              : HopURL(base, fault.redirects - 1, fault.status, target));
        return httplib::Server::HandlerResponse::Handled;
    }
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

bool IsControlPath(const std::string& path) {
    return path == "/_control" || path.rfind("/_control/", 0) == 0;
}

httplib::Server::HandlerResponse BeforeRouting(ServiceState& state, const std::string& scheme, const Request& request,
                                               Response& response) {
    // Control requests take no fault and leave no entry, so a fault that matches broadly cannot
    // block the control API itself.
    if (IsControlPath(request.path)) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    const std::uint64_t sequence = state.journal.Record(MakeEntry(request, scheme));
    // Must be set before ApplyFault, which files drips and truncations under the number it reads
    // back from this header.
    response.set_header(kSequenceHeader, std::to_string(sequence));
    // Hops are journaled but take no fault, which could otherwise break into a running redirect
    // chain.
    if (request.path.rfind("/_hops/", 0) == 0) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    const auto fault = state.faults.Take(request.method, request.path);
    if (!fault) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    return ApplyFault(state, scheme, *fault, request, response);
}

// The journal entry gets its status here, before the answer is written, so a
// client that has read the answer always finds it complete in the journal.
void Record(ServiceState& state, const Request& request, const Response& response) {
    const std::uint64_t sequence = SequenceOf(response);
    if (sequence == 0 || response.has_header(kDroppedHeader)) {
        return;
    }
    state.journal.Complete(sequence, response.status, request.body.size());
}

// Runs when the answer is complete and about to be written; cpp-httplib has
// already set Content-Length from the body. Swapping the body for a provider
// that gives up early sends fewer bytes than declared and closes the connection.
// The answer's body (declared in full) is sent `bytesPerSecond` bytes, then
// a second's wait, and so on, until it is all sent, the client goes away or
// the simulator stops (which wakes the wait and drops the rest).
void DripBody(ServiceState& state, Response& response, std::size_t bytesPerSecond) {
    // Shared because the library calls the provider after this function has returned, and a
    // std::function has to be copyable; the body lives as long as the provider does.
    auto body = std::make_shared<std::string>(std::move(response.body));
    std::string contentType = response.get_header_value("Content-Type");
    // set_content_provider adds its own Content-Type, so the old one is removed to avoid sending
    // two.
    response.headers.erase("Content-Type");
    response.body.clear();
    StopSignal* stop = &state.stop;  // the state outlives the servers' threads
    response.set_content_provider(
        body->size(), contentType.empty() ? "application/octet-stream" : contentType,
        [body, bytesPerSecond, stop](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The first chunk goes at once. At 1000 bytes per second a body of 2500 goes as 1000,
            // 1000 and 500, with a wait before the second and the third.
            if (offset > 0 && stop->WaitFor(std::chrono::seconds(1))) {
                return false;
            }
            const std::size_t chunk = std::min(bytesPerSecond, body->size() - offset);
            return sink.write(body->data() + offset, chunk);
        });
}

void AfterRouting(ServiceState& state, const Request& request, Response& response) {
    Record(state, request, response);
    const std::uint64_t sequence = SequenceOf(response);
    if (const auto bytesPerSecond = state.drips.Take(sequence)) {
        if (request.method != "HEAD" && !response.body.empty()) {
            DripBody(state, response, *bytesPerSecond);
        }
        return;
    }
    const auto keepBytes = state.truncations.Take(sequence);
    if (!keepBytes || request.method == "HEAD" || response.body.empty()) {
        return;
    }
    auto body = std::make_shared<std::string>(std::move(response.body));
    // Held at least one byte below the declared length, so the answer is cut short even when
    // keepBytes covers it: a body of 4 bytes with keepBytes 10 sends 3. The empty body was ruled
    // out above, so the subtraction cannot wrap.
    const std::size_t sent = std::min(*keepBytes, body->size() - 1);
    std::string contentType = response.get_header_value("Content-Type");
    response.headers.erase("Content-Type");
    response.body.clear();
    response.set_content_provider(
        body->size(), contentType.empty() ? "application/octet-stream" : contentType,
        [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < sent) {
                sink.write(body->data() + offset, sent - offset);
            }
            // False ends the transfer with the declared length unmet; true would have the library
            // call again for the rest.
            return false;
        });
}

// ---- the Korvex API ----

const char* TokenProblem(TokenCheck check) {
    switch (check) {
    case TokenCheck::Missing: return "no bearer token";
    case TokenCheck::Unknown: return "unknown token";
    case TokenCheck::Expired: return "token expired";
    case TokenCheck::Revoked: return "token revoked";
    case TokenCheck::Valid: return "valid";
    }
    return "invalid token";
}

// False means the 401 is already written and the caller must return. An Authorization header of
// another scheme counts as a missing token.
bool RequireBearer(ServiceState& state, const Request& request, Response& response) {
    const auto token = RequestFacts::BearerToken(request);
    const TokenCheck check = token ? state.tokens.CheckAccessToken(*token) : TokenCheck::Missing;
    if (check == TokenCheck::Valid) {
        return true;
    }
    // A request without a token gets the bare challenge; the invalid_token error is for a token
    // that was sent and refused.
    response.set_header("WWW-Authenticate", check == TokenCheck::Missing
                                                ? "Bearer realm=\"korvex\""
                                                : "Bearer realm=\"korvex\", error=\"invalid_token\"");
    SendError(response, 401, "invalid_token", TokenProblem(check));
    return false;
}

// Present and wrong is refused; absent means "no file-type query".
enum class KeyCheck { Absent, Valid, Invalid };

KeyCheck CheckSubscriptionKey(ServiceState& state, const Request& request) {
    // Tested apart from the value, since get_header_value gives an empty text for an absent header
    // and Absent could not be told from a wrong key.
    if (!request.has_header(kSubscriptionHeader)) {
        return KeyCheck::Absent;
    }
    return state.tokens.SubscriptionKeyMatches(request.get_header_value(kSubscriptionHeader)) ? KeyCheck::Valid
                                                                                             : KeyCheck::Invalid;
}

void RefuseSubscriptionKey(Response& response) {
    SendError(response, 401, "invalid_subscription_key", "missing or wrong " + std::string(kSubscriptionHeader));
}

// A thul text set on the asset is given out as it is. Otherwise the URL leads to ServeRendition,
// which expects the same file name, so both must change together: asset a1 with jpg gives
// /api/v4/media/a1/thul/a1.jpg.
std::string RenditionURL(const std::string& base, const Asset& asset) {
    if (!asset.thul.empty()) {
        return asset.thul;
    }
    return base + "/api/v4/media/" + asset.id + "/thul/" + asset.id + "." + asset.lowResolutionExtension;
}

void ServeMetadata(ServiceState& state, const std::string& scheme, const Request& request, Response& response) {
    // The token is checked before the lookup, so a caller without one gets 401 whether or not the
    // asset exists.
    if (!RequireBearer(state, request, response)) {
        return;
    }
    const auto asset = state.assets.Find(request.matches[1]);
    if (!asset) {
        SendError(response, 404, "not_found", "no such asset");
        return;
    }
    const std::string base = RequestFacts::BaseURL(request, scheme);
    // Member order matters to readers that search the text: "fileSize" is
    // read up to the next comma, so it is never the last member.
    Json json;
    json["id"] = asset->id;
    json["name"] = asset->name;
    json["dateModified"] = asset->dateModified;
    // An array in both cases: ["pdf"] for one extension, [] for none.
    json["extension"] = asset->extension.empty() ? Json::array() : Json::array({asset->extension});
    if (asset->reportsFileSize) {
        json["fileSize"] = asset->ReportedFileSize();
    }
    if (!asset->lowResolution.empty() || !asset->thul.empty()) {
        json["thul"] = RenditionURL(base, *asset);
    }
    // Written without a condition and last, so that a comma follows fileSize even when thul is
    // left out.
    json["url"] = base + "/media/?mediaId=" + asset->id;
    SendAnswer(state, response, json);
}

// Sign takes both id and expiry, as Verify does in ServeSignedFile, so the two calls must agree on
// them. At clock 1000 with a lifetime of 300 the URL holds expires=1300 and is still served at
// 1300, but not at 1301.
std::string SignedFileURL(ServiceState& state, const std::string& base, const std::string& id) {
    const std::int64_t expiresAt = state.clock.NowSeconds() + state.fileUrlLifetimeSeconds.load();
    return base + "/_files/" + id + "?expires=" + std::to_string(expiresAt) + "&sig=" + state.signer.Sign(id, expiresAt);
}

void ServeDownload(ServiceState& state, const std::string& scheme, const Request& request, Response& response) {
    if (!RequireBearer(state, request, response)) {
        return;
    }
    // The key is optional: without it the answer lacks filetype, with a wrong one the whole
    // request is refused.
    const KeyCheck key = CheckSubscriptionKey(state, request);
    if (key == KeyCheck::Invalid) {
        RefuseSubscriptionKey(response);
        return;
    }
    if (request.has_param("type") && request.get_param_value("type") != "original") {
        SendError(response, 400, "invalid_request", "only type=original is served");
        return;
    }
    const auto asset = state.assets.Find(request.matches[1]);
    if (!asset) {
        SendError(response, 404, "not_found", "no such asset");
        return;
    }
    Json json;
    json["s3_file"] = SignedFileURL(state, RequestFacts::BaseURL(request, scheme), asset->id);
    if (key == KeyCheck::Valid) {
        json["filetype"] = asset->ReportedFileType();
    }
    json["filename"] = asset->name;
    SendAnswer(state, response, json);
}

void ServeRendition(ServiceState& state, const Request& request, Response& response) {
    if (!RequireBearer(state, request, response)) {
        return;
    }
    const auto asset = state.assets.Find(request.matches[1]);
    const std::string expectedName = asset ? asset->id + "." + asset->lowResolutionExtension : std::string();
    // The three cases give the same 404. The name test accepts only the form RenditionURL writes.
    if (!asset || asset->lowResolution.empty() || request.matches[2] != expectedName) {
        SendError(response, 404, "not_found", "no such rendition");
        return;
    }
    response.set_content(asset->lowResolution, ContentTypeFor(asset->lowResolutionExtension));
}

// Accepts a whole decimal number only: empty text, 12x and a number beyond 64 bits give an empty
// optional. A minus sign is accepted, so range checks are left to the caller.
std::optional<std::int64_t> ParseSeconds(const std::string& text) {
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void ServeSignedFile(ServiceState& state, const Request& request, Response& response) {
    // The signature is the credential here, as at a file store; a request that
    // also carries an Authorization header (a bearer token) is refused.
    if (request.has_header("Authorization")) {
        SendError(response, 400, "invalid_request", "only one authentication mechanism allowed: the signed URL");
        return;
    }
    const std::string id = request.matches[1];
    const auto expiresAt = ParseSeconds(request.get_param_value("expires"));
    // The signature is checked before the expiry is compared, so the time used is one the signer
    // issued. A missing expires parameter reads as empty text, fails to parse and is answered as a
    // bad signature.
    if (!expiresAt || !state.signer.Verify(id, *expiresAt, request.get_param_value("sig"))) {
        SendError(response, 403, "access_denied", "bad signature");
        return;
    }
    if (state.clock.NowSeconds() > *expiresAt) {
        SendError(response, 403, "access_denied", "request has expired");
        return;
    }
    const auto asset = state.assets.Find(id);
    if (!asset) {
        SendError(response, 404, "not_found", "no such file");
        return;
    }
    response.set_content(asset->original, ContentTypeFor(asset->extension));
}

// Asks for no token. An absent mediaId arrives here as an empty id. Name and id are escaped so
// that a < in them shows as text rather than starting a tag.
void ServeAssetPage(ServiceState& state, const std::string& id, Response& response) {
    const auto asset = state.assets.Find(id);
    if (!asset) {
        SendError(response, 404, "not_found", "no such asset");
        return;
    }
    response.set_content("<!DOCTYPE html><html><head><title>" + HtmlText::Escape(asset->name) + "</title></head><body><h1>" +
                             HtmlText::Escape(asset->name) + "</h1><p>Asset " + HtmlText::Escape(asset->id) + "</p></body></html>",
                         "text/html; charset=utf-8");
}

using Form = std::map<std::string, std::string>;

// Keeps an absent field apart from one that is present but empty; where empty is refused too, the
// caller tests for it.
std::optional<std::string> FormField(const Form& form, const char* name) {
    const auto found = form.find(name);
    return found == form.end() ? std::optional<std::string>() : std::optional<std::string>(found->second);
}

// The body names the client too, and must name the one Basic authenticated.
bool BodyNamesTheClient(const Form& form, const std::pair<std::string, std::string>& credentials, Response& response) {
    const auto bodyId = FormField(form, "client_id");
    const auto bodySecret = FormField(form, "client_secret");
    if (!bodyId || !bodySecret) {
        SendError(response, 400, "invalid_client", "client_id and client_secret are required in the body");
        return false;
    }
    if (!SecretText::Equal(*bodyId, credentials.first) || !SecretText::Equal(*bodySecret, credentials.second)) {
        SendError(response, 400, "invalid_client", "body credentials differ from the Basic ones");
        return false;
    }
    return true;
}

// The form body of a grant request with an authenticated client; empty, the
// refusal already answered, otherwise.
std::optional<Form> GrantForm(ServiceState& state, const Request& request, Response& response) {
    const auto credentials = RequestFacts::BasicCredentials(request);
    // Client authentication comes first, so the body is not parsed for a client that fails it.
    if (!credentials || !state.tokens.ClientMatches(credentials->first, credentials->second)) {
        response.set_header("WWW-Authenticate", "Basic realm=\"korvex\"");
        SendError(response, 401, "invalid_client", "client authentication failed");
        return std::nullopt;
    }
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0) {
        SendError(response, 400, "invalid_request", "expected a form body");
        return std::nullopt;
    }
    auto form = UrlEncoding::ParseForm(request.body);
    if (!form) {
        SendError(response, 400, "invalid_request", "malformed form body");
        return std::nullopt;
    }
    const auto grantType = FormField(*form, "grant_type");
    if (grantType != std::optional<std::string>("refresh_token") &&
        grantType != std::optional<std::string>("authorization_code")) {
        SendError(response, 400, "unsupported_grant_type", "only refresh_token and authorization_code are granted");
        return std::nullopt;
    }
    if (!BodyNamesTheClient(*form, *credentials, response)) {
        return std::nullopt;
    }
    // From here on the form holds client_id, client_secret and a supported grant_type;
    // ServeCodeGrant dereferences client_id on the strength of that.
    return form;
}

// Compact JSON: readers look for "access_token":" with no blank.
void SendTokens(const ServiceState& state, Response& response, const TokenPair& tokens, std::int64_t expiresIn,
                const std::string& user) {
    Json json;
    json["access_token"] = tokens.accessToken;
    json["token_type"] = "Bearer";
    json["expires_in"] = expiresIn;
    json["refresh_token"] = tokens.refreshToken;
    // The refresh grant passes an empty user, so its answer has no user_name.
    if (!user.empty()) {
        json["user_name"] = user;
    }
    SendAnswer(state, response, json);
}

const char* CodeProblem(CodeOutcome outcome) {
    switch (outcome) {
    case CodeOutcome::Unknown: return "unknown code";
    case CodeOutcome::Reused: return "code already used";
    case CodeOutcome::Expired: return "code expired";
    case CodeOutcome::OtherClient: return "code issued to another client";
    case CodeOutcome::OtherRedirect: return "redirect_uri differs from the authorization request's";
    case CodeOutcome::WrongVerifier: return "code_verifier does not match the code_challenge";
    case CodeOutcome::Granted: return "granted";
    }
    return "invalid code";
}

// The authorization_code grant (RFC 6749 4.1.3, RFC 7636 4.6). A code used a
// second time is refused and every token issued for it is revoked (RFC 6749
// 4.1.2): the second use means someone else holds the code.
void ServeCodeGrant(ServiceState& state, const Form& form, Response& response) {
    const auto code = FormField(form, "code");
    const auto redirectUri = FormField(form, "redirect_uri");
    const auto verifier = FormField(form, "code_verifier");
    // The code must have a value; redirect_uri and code_verifier need only be present, as Redeem
    // judges what they hold.
    if (!code || code->empty() || !redirectUri || !verifier) {
        state.journal.NoteStep(SequenceOf(response), "token: code grant refused: code, redirect_uri or code_verifier missing");
        SendError(response, 400, "invalid_request", "code, redirect_uri and code_verifier are required");
        return;
    }
    const CodeRedemption redemption = state.signIn.Redeem(*code, *FormField(form, "client_id"), *redirectUri, *verifier);
    if (redemption.outcome != CodeOutcome::Granted) {
        std::string step = std::string("token: code grant refused: ") + CodeProblem(redemption.outcome);
        if (redemption.outcome == CodeOutcome::Reused) {
            // The family links a code to the tokens issued for it. The count of revoked tokens
            // goes to the journal only; the client gets just the reason.
            step += "; " + std::to_string(state.tokens.RevokeFamily(redemption.family)) + " tokens issued for it revoked";
        }
        state.journal.NoteStep(SequenceOf(response), step);
        SendError(response, 400, "invalid_grant", CodeProblem(redemption.outcome));
        return;
    }
    // Issued under the code's family, which is what lets a later second use of the code revoke
    // them.
    const TokenPair tokens = state.tokens.IssueInFamily(redemption.family);
    state.journal.NoteStep(SequenceOf(response), "token: code granted; tokens issued to " + redemption.user);
    SendTokens(state, response, tokens, state.tokens.AccessTokenLifetime(), redemption.user);
}

void ServeTokenGrant(ServiceState& state, const Request& request, Response& response) {
    // Set before any check, so refusals carry them too and caches are told not to keep an answer
    // with tokens.
    response.set_header("Cache-Control", "no-store");
    response.set_header("Pragma", "no-cache");
    const auto form = GrantForm(state, request, response);
    if (!form) {
        return;
    }
    if (FormField(*form, "grant_type") == std::optional<std::string>("authorization_code")) {
        ServeCodeGrant(state, *form, response);
        return;
    }
    const auto refreshToken = FormField(*form, "refresh_token");
    if (!refreshToken || refreshToken->empty()) {
        SendError(response, 400, "invalid_request", "refresh_token missing");
        return;
    }
    const RefreshGrant grant = state.tokens.Redeem(*refreshToken);
    if (grant.outcome != RefreshOutcome::Granted) {
        SendError(response, 400, "invalid_grant", "refresh token is unknown, used, expired or revoked");
        return;
    }
    SendTokens(state, response, grant.tokens, grant.expiresInSeconds, {});
}

// The name is encoded because a ? or # in it would otherwise end the path; cpp-httplib decodes the
// path before ServeWorkflowFile compares the name.
std::string WorkflowFileURL(const std::string& base, const WorkflowMedia& media) {
    return base + "/_workflow/" + media.jobId + "/" + media.mediaId + "/" + UrlEncoding::Encode(media.fileName);
}

// A set file type wins over the name's extension; with none set, photo.JPG gives jpg.
std::string WorkflowFileType(const WorkflowMedia& media) {
    return media.fileType.empty() ? ExtensionOf(media.fileName) : media.fileType;
}

void ServeWorkflowMedia(ServiceState& state, const std::string& scheme, const Request& request, Response& response) {
    if (!RequireBearer(state, request, response)) {
        return;
    }
    const auto job = state.workflow.FindJob(request.matches[1]);
    if (!job) {
        SendError(response, 404, "not_found", "no such job");
        return;
    }
    const std::string base = RequestFacts::BaseURL(request, scheme);
    // Readers cut an entry out by the "original_url" that starts it and the
    // media id that ends it, and read keys written with ": ". So: indented
    // output, "original_url" first and "id" last in each entry, "version"
    // followed by a comma, "filesize" a number with a fraction.
    Json list = Json::array();
    for (const auto& media : *job) {
        Json entry;
        entry["original_url"] = WorkflowFileURL(base, media);
        entry["filename"] = media.fileName;
        entry["dateModified"] = media.dateModified;
        entry["version"] = media.version;
        // As a double, 2048 is written 2048.0; an integer would have no fraction.
        entry["filesize"] = static_cast<double>(media.ReportedFileSize());
        entry["filetype"] = WorkflowFileType(media);
        entry["id"] = media.mediaId;
        list.push_back(std::move(entry));
    }
    Json json;
    json["jobId"] = std::string(request.matches[1]);
    json["media"] = std::move(list);
    SendAnswer(state, response, json, 2);
}

void ServeWorkflowFile(ServiceState& state, const Request& request, Response& response) {
    const auto media = state.workflow.FindMedia(request.matches[1], request.matches[2]);
    if (!media || media->fileName != request.matches[3]) {
        SendError(response, 404, "not_found", "no such workflow file");
        return;
    }
    const KeyCheck key = CheckSubscriptionKey(state, request);
    // One URL with two uses: without a subscription key it gives the file itself and asks for no
    // token; with a valid key and a bearer token it gives only the file type as JSON.
    if (key == KeyCheck::Absent) {
        response.set_content(media->content, ContentTypeFor(ExtensionOf(media->fileName)));
        return;
    }
    if (key == KeyCheck::Invalid) {
        RefuseSubscriptionKey(response);
        return;
    }
    if (!RequireBearer(state, request, response)) {
        return;
    }
    SendAnswer(state, response, Json{{"filetype", WorkflowFileType(*media)}});
}

void ServeHop(const std::string& scheme, const Request& request, Response& response) {
    // The route admits one to six digits, so stoi can neither throw nor overflow.
    const int remaining = std::stoi(std::string(request.matches[1]));
    const std::string target = request.get_param_value("to");
    const auto status = ParseSeconds(request.get_param_value("status"));
    // Bounded before it is narrowed to int, so no huge number wraps onto a redirect status.
    const bool redirectStatus =
        status && *status > 0 && *status < 1000 && HttpStatus::IsRedirect(static_cast<int>(*status));
    // The target is appended to the base URL, so without its leading slash it would run into the
    // port.
    if (target.empty() || target.front() != '/' || !redirectStatus) {
        SendError(response, 400, "invalid_request", "malformed hop");
        return;
    }
    const std::string base = RequestFacts::BaseURL(request, scheme);
    response.status = static_cast<int>(*status);
    // The count falls by one per hop and ends at the target, also for 0. The status is passed
    // along, so the chain keeps one status throughout.
    response.set_header("Location", remaining <= 1 ? base + target : HopURL(base, remaining - 1, response.status, target));
}

void ServeWebResource(ServiceState& state, const std::string& scheme, const Request& request, Response& response) {
    // Reached through the catch-all route, so this is also where an unknown GET path gets its 404.
    const auto resource = state.web.Find(request.path);
    if (!resource) {
        SendError(response, 404, "not_found", "no such resource");
        return;
    }
    if (resource->redirectStatus != 0) {
        const std::string& location = resource->redirectLocation;
        response.status = resource->redirectStatus;
        response.set_header("Location", location.front() == '/' ? RequestFacts::BaseURL(request, scheme) + location
                                                                : location);
        return;
    }
    response.set_header("Last-Modified", TimeText::FormatHttpDate(resource->lastModified));
    response.set_content(resource->content, resource->contentType);
}

} // namespace

// The handlers keep a reference to state, which must outlive the server, but their own copy of
// scheme. cpp-httplib tries a method's routes in the order they are added and takes the first
// whose pattern matches the whole path.
void ServiceRoutes::Install(httplib::Server& server, ServiceState& state, const std::string& scheme) {
    server.set_pre_routing_handler(
        [&state, scheme](const Request& request, Response& response) { return BeforeRouting(state, scheme, request, response); });
    server.set_post_routing_handler(
        [&state](const Request& request, Response& response) { AfterRouting(state, request, response); });
    // Gives a body to errors that have none, such as the 404 for a POST that no route takes.
    server.set_error_handler([](const Request&, Response& response) {
        if (response.body.empty() && !response.has_header(kDroppedHeader)) {
            SendError(response, response.status, response.status == 404 ? "not_found" : "error", "HTTP " + std::to_string(response.status));
        }
    });

    server.Get(R"(/api/v4/media/([A-Za-z0-9._-]+)/?)",
               [&state, scheme](const Request& request, Response& response) { ServeMetadata(state, scheme, request, response); });
    server.Get(R"(/api/v4/media/([A-Za-z0-9._-]+)/download/?)",
               [&state, scheme](const Request& request, Response& response) { ServeDownload(state, scheme, request, response); });
    server.Get(R"(/api/v4/media/([A-Za-z0-9._-]+)/thul/([^/]+))",
               [&state](const Request& request, Response& response) { ServeRendition(state, request, response); });
    server.Get(R"(/_files/([A-Za-z0-9._-]+))",
               [&state](const Request& request, Response& response) { ServeSignedFile(state, request, response); });
    server.Get(R"(/v4/media/([A-Za-z0-9._-]+)(/.*)?)", [&state](const Request& request, Response& response) {
        ServeAssetPage(state, request.matches[1], response);
    });
    // The ? in the pattern makes the slash optional; the query is not part of the path matched.
    // This route serves the url member that ServeMetadata writes.
    server.Get(R"(/media/?)", [&state](const Request& request, Response& response) {
        ServeAssetPage(state, request.get_param_value("mediaId"), response);
    });
    server.Post(R"(/v6/authentication/oauth2/token)",
                [&state](const Request& request, Response& response) { ServeTokenGrant(state, request, response); });
    server.Get(R"(/api/workflow/jobs/([A-Za-z0-9._-]+)/media/?)", [&state, scheme](const Request& request, Response& response) {
        ServeWorkflowMedia(state, scheme, request, response);
    });
    server.Get(R"(/_workflow/([A-Za-z0-9._-]+)/([A-Za-z0-9._-]+)/([^/]+))",
               [&state](const Request& request, Response& response) { ServeWorkflowFile(state, request, response); });
    // A 307 or 308 chain keeps the method, so hops answer POST as well.
    const auto hop = [scheme](const Request& request, Response& response) { ServeHop(scheme, request, response); };
    server.Get(R"(/_hops/([0-9]{1,6}))", hop);
    server.Post(R"(/_hops/([0-9]{1,6}))", hop);
    // Must stay the last GET route, as it matches what the others leave and would hide routes
    // added after it. HEAD requests are matched against the GET routes too.
    server.Get(R"(/.*)", [&state, scheme](const Request& request, Response& response) {
        ServeWebResource(state, scheme, request, response);
    });
}

} // namespace korvex_sim
