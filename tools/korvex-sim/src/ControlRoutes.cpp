/*
 * Translates HTTP requests under /_control/ into calls on the Simulator and its results into JSON
 * answers. A request passes through Guarded into a route's lambda, which parses the body into a
 * ControlBody, builds a value such as an Asset or a Fault with the readers here, hands it to the
 * simulator and answers through Reply or ReplyDone. Readers report bad input by throwing
 * ControlInputError, which Guarded turns into a 400. The code here keeps no state of its own; the
 * lambdas hold a reference to the simulator, which they use long after installation has returned.
 */
#include "ControlRoutes.h"

#include "ControlBody.h"
#include "ControlInputError.h"
#include "korvex_sim/Simulator.h"
#include "korvex_sim/Clock.h"
#include "korvex_sim/TimeText.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace korvex_sim {

namespace {

using httplib::Request;
using httplib::Response;
using Json = nlohmann::json;

// Text that is not valid UTF-8 is written with replacement characters, because the default error
// handler would make dump throw. That matters most for the calls inside Guarded's catch blocks,
// where an exception would escape to the server. The indent of -1 gives compact output on one
// line.
void Reply(Response& response, int status, const Json& json) {
    response.status = status;
    response.set_content(json.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// whatFailed is sent only when done is false, so routes that cannot fail pass an empty text.
void ReplyDone(Response& response, bool done, const char* whatFailed) {
    if (done) {
        Reply(response, 200, Json{{"ok", true}});
    } else {
        Reply(response, 400, Json{{"ok", false}, {"error", whatFailed}});
    }
}

ControlBody ParseBody(const Request& request) {
    return ControlBody::Parse(request.body);
}

// Runs a control handler, turning malformed input into 400 answers so that
// no exception reaches cpp-httplib. Answers carry the simulator's own texts:
// the readers of ControlBody name the member at fault; what still escapes
// them gets a plain text, never a library's exception message.
httplib::Server::Handler Guarded(std::function<void(const Request&, Response&)> handler) {
    // The handler is moved into the returned closure, which the server keeps for as long as the
    // route exists.
    return [handler = std::move(handler)](const Request& request, Response& response) {
        try {
            handler(request, response);
        } catch (const ControlInputError& problem) {
            // The specific types must be caught ahead of std::exception, which is a base of both;
            // otherwise malformed input would be answered with a 500.
            Reply(response, 400, Json{{"ok", false}, {"error", problem.what()}});
        } catch (const Json::exception&) {
            Reply(response, 400, Json{{"ok", false}, {"error", "body is not the JSON expected"}});
        } catch (const std::exception&) {
            Reply(response, 500, Json{{"ok", false}, {"error", "internal error"}});
        }
    };
}

// A reported "fileSize": a whole number from 0, or null for "the size of the content".
void ReadReportedSize(const ControlBody& body, std::optional<std::uint64_t>& target) {
    // Null is tested first, because it is a valid setting here and not a number for Whole to read.
    // When the member is absent, target keeps its value, so a PATCH without "fileSize" leaves the
    // size alone.
    if (body.IsNull("fileSize")) {
        target = std::nullopt;
    } else if (body.Has("fileSize")) {
        target = static_cast<std::uint64_t>(body.Whole("fileSize", 0, std::numeric_limits<std::int64_t>::max()));
    }
}

// Shared by creation and PATCH: each reader leaves its field untouched when the member is absent,
// so the same code fills a new asset or changes part of a stored one. The id is left out on
// purpose of the call, as creation reads it separately and a PATCH takes it from the path.
void ApplyAssetMembers(const ControlBody& body, Asset& asset) {
    body.ReadText("name", asset.name);
    body.ReadBytes("original", asset.original);
    body.ReadBytes("lowResolution", asset.lowResolution);
    body.ReadText("lowResolutionExtension", asset.lowResolutionExtension);
    body.ReadText("dateModified", asset.dateModified);
    body.ReadText("extension", asset.extension);
    body.ReadText("thul", asset.thul);
    body.ReadText("fileType", asset.fileType);
    ReadReportedSize(body, asset.fileSize);
}

// Gives the sizes of both contents instead of their bytes. "fileSize" is the reported size and can
// differ from "originalSize", which counts the bytes held.
Json DescribeAsset(const Asset& asset) {
    return Json{{"id", asset.id},
                {"name", asset.name},
                {"dateModified", asset.dateModified},
                {"extension", asset.extension},
                {"fileSize", asset.ReportedFileSize()},
                {"originalSize", asset.original.size()},
                {"lowResolutionSize", asset.lowResolution.size()},
                {"fileType", asset.ReportedFileType()}};
}

// The job id comes from the route, not from the body. Members left out keep the defaults of
// WorkflowMedia, and PutWorkflowMedia decides whether the result is acceptable.
WorkflowMedia ReadWorkflowMedia(const std::string& jobId, const ControlBody& body) {
    WorkflowMedia media;
    media.jobId = jobId;
    body.ReadText("mediaId", media.mediaId);
    body.ReadText("fileName", media.fileName);
    body.ReadBytes("content", media.content);
    body.ReadText("dateModified", media.dateModified);
    body.ReadWhole("version", media.version);
    body.ReadText("fileType", media.fileType);
    ReadReportedSize(body, media.fileSize);
    return media;
}

WebResource ReadWebResource(const ControlBody& body) {
    WebResource resource;
    body.ReadText("path", resource.path);
    body.ReadBytes("content", resource.content);
    body.ReadText("contentType", resource.contentType);
    // A text is parsed as an HTTP date, while any other value goes to ReadWhole as whole seconds.
    // When the member is absent, ReadWhole does nothing and the default of WebResource stands.
    if (body.IsText("lastModified")) {
        const auto parsed = TimeText::ParseHttpDate(body.Text("lastModified"));
        if (!parsed) {
            throw ControlInputError("lastModified is not an HTTP date");
        }
        resource.lastModified = *parsed;
    } else {
        body.ReadWhole("lastModified", resource.lastModified, 0, Clock::kLatestSeconds);
    }
    if (body.Has("redirect")) {
        const ControlBody redirect = body.Object("redirect");
        // Set before the read, since ReadWhole changes the status only when the body names one.
        // The location has no such default: Text throws when it is missing.
        resource.redirectStatus = 302;
        redirect.ReadWhole("status", resource.redirectStatus);
        resource.redirectLocation = redirect.Text("location");
    }
    return resource;
}

// Finds the kind by comparing with FaultKindName, so reading and naming cannot drift apart. A new
// kind has to be added to this list as well as to that function, or its name is refused here.
FaultKind ReadFaultKind(const std::string& name) {
    for (FaultKind kind : {FaultKind::Status, FaultKind::Delay, FaultKind::Stall, FaultKind::Truncate,
                           FaultKind::RedirectChain, FaultKind::Drip}) {
        if (name == FaultKindName(kind)) {
            return kind;
        }
    }
    throw ControlInputError("unknown fault kind: " + name);
}

// Only "kind" is required. Types and number ranges are checked while reading; whether the values
// suit the kind is decided when the fault is added.
Fault ReadFault(const ControlBody& body) {
    Fault fault;
    fault.kind = ReadFaultKind(body.Text("kind"));
    body.ReadText("pathPrefix", fault.pathPrefix);
    body.ReadText("method", fault.method);
    body.ReadWhole("times", fault.times);
    body.ReadWhole("status", fault.status);
    body.ReadWhole("keepBytes", fault.keepBytes);
    body.ReadWhole("redirects", fault.redirects);
    body.ReadWhole("bytesPerSecond", fault.bytesPerSecond);
    // Read through a plain integer because ReadWhole works on number types, not on durations. An
    // absent "durationMs" gives a duration of zero.
    std::int64_t milliseconds = 0;
    body.ReadWhole("durationMs", milliseconds);
    fault.duration = std::chrono::milliseconds(milliseconds);
    return fault;
}

Json DescribeEntry(const JournalEntry& entry) {
    // An array of name and value pairs keeps repeated headers and their order, which a JSON object
    // keyed by name would lose.
    Json headers = Json::array();
    for (const auto& header : entry.headers) {
        headers.push_back(Json{{"name", header.name}, {"value", header.value}});
    }
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(entry.time.time_since_epoch()).count();
    return Json{{"sequence", entry.sequence}, {"timeMs", milliseconds},         {"scheme", entry.scheme},
                {"clientAddress", entry.clientAddress}, {"clientPort", entry.clientPort},
                {"method", entry.method},     {"path", entry.path},             {"query", entry.query},
                {"headers", headers},         {"hasAuthorization", entry.hasAuthorization},
                {"bodySize", entry.bodySize}, {"status", entry.status}, {"step", entry.step}};
}

// Runs onAccess on the body's "accessToken" and onRefresh on its
// "refreshToken", each when present. True when the body named at least one
// token and every named one was known.
bool ForNamedTokens(const ControlBody& body, const std::function<bool(const std::string&)>& onAccess,
                    const std::function<bool(const std::string&)>& onRefresh) {
    // Starts false when neither token is named, so such a body is reported as a failure.
    bool done = body.Has("accessToken") || body.Has("refreshToken");
    if (body.Has("accessToken")) {
        // The callback stands left of && so that it runs whatever done holds. With an unknown
        // access token and a known refresh token, done turns false here, yet onRefresh still runs
        // and takes effect, and the result stays false.
        done = onAccess(body.Text("accessToken")) && done;
    }
    if (body.Has("refreshToken")) {
        done = onRefresh(body.Text("refreshToken")) && done;
    }
    return done;
}

// A lifetime member of a settings body, when present.
std::optional<std::chrono::seconds> ReadLifetime(const ControlBody& body, const char* name) {
    // An empty optional means "leave this setting alone", which keeps it apart from a lifetime of
    // 0, a value that is accepted.
    if (!body.Has(name)) {
        return std::nullopt;
    }
    return std::chrono::seconds(body.Whole(name, 0, Clock::kLatestSeconds));
}

// In the patterns, [^/]+ captures one path segment, which the handlers read as matches[1];
// matches[0] would be the whole path.
void InstallContentRoutes(httplib::Server& server, Simulator& simulator) {
    server.Post("/_control/assets", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        Asset asset;
        // Text throws when "id" is missing, so an asset without one never reaches PutAsset.
        asset.id = body.Text("id");
        ApplyAssetMembers(body, asset);
        ReplyDone(response, simulator.PutAsset(std::move(asset)), "asset rejected (id, dates or extensions malformed)");
    }));
    server.Patch(R"(/_control/assets/([^/]+))", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        // Read into a copy first: a malformed member must not leave a half-changed asset.
        Asset members;
        // This copy is thrown away; the pass only proves that the members can be read. The
        // callback then repeats the same reads from the unchanged body on the stored asset.
        ApplyAssetMembers(body, members);
        const bool changed = simulator.ChangeAsset(request.matches[1], [&body](Asset& asset) { ApplyAssetMembers(body, asset); });
        ReplyDone(response, changed, "no such asset, or the change is malformed");
    }));
    server.Get(R"(/_control/assets/([^/]+))", Guarded([&simulator](const Request& request, Response& response) {
        const auto asset = simulator.FindAsset(request.matches[1]);
        // A lookup that finds nothing answers 404, unlike the changing routes, which report a
        // failure as 400 through ReplyDone.
        if (!asset) {
            Reply(response, 404, Json{{"ok", false}, {"error", "no such asset"}});
            return;
        }
        Reply(response, 200, DescribeAsset(*asset));
    }));
    server.Delete(R"(/_control/assets/([^/]+))", Guarded([&simulator](const Request& request, Response& response) {
        ReplyDone(response, simulator.RemoveAsset(request.matches[1]), "no such asset");
    }));
    server.Post(R"(/_control/workflow/jobs/([^/]+)/media)", Guarded([&simulator](const Request& request, Response& response) {
        const bool stored = simulator.PutWorkflowMedia(ReadWorkflowMedia(request.matches[1], ParseBody(request)));
        ReplyDone(response, stored, "media rejected (ids, file name or date malformed)");
    }));
    server.Delete(R"(/_control/workflow/jobs/([^/]+))", Guarded([&simulator](const Request& request, Response& response) {
        ReplyDone(response, simulator.RemoveWorkflowJob(request.matches[1]), "no such job");
    }));
    server.Post("/_control/web", Guarded([&simulator](const Request& request, Response& response) {
        ReplyDone(response, simulator.PutWebResource(ReadWebResource(ParseBody(request))),
                  "resource rejected (path reserved or malformed, or bad redirect)");
    }));
    server.Delete("/_control/web", Guarded([&simulator](const Request& request, Response& response) {
        // The path travels as a query parameter because it can hold slashes, which a captured
        // segment could not. Without the parameter the text is empty.
        ReplyDone(response, simulator.RemoveWebResource(request.get_param_value("path")), "no such resource");
    }));
}

void InstallAuthorityRoutes(httplib::Server& server, Simulator& simulator) {
    server.Put("/_control/oauth/client", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        simulator.SetOAuthClient(body.Text("clientId"), body.Text("clientSecret"));
        ReplyDone(response, true, "");
    }));
    server.Put("/_control/subscription-key", Guarded([&simulator](const Request& request, Response& response) {
        simulator.SetSubscriptionKey(ParseBody(request).Text("key"));
        ReplyDone(response, true, "");
    }));
    server.Post("/_control/users", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        ReplyDone(response, simulator.PutUser(body.Text("name"), body.Text("password")),
                  "user rejected (name of [A-Za-z0-9._@-], 1 to 64 characters, and a password)");
    }));
    server.Delete(R"(/_control/users/([^/]+))", Guarded([&simulator](const Request& request, Response& response) {
        ReplyDone(response, simulator.RemoveUser(request.matches[1]), "no such user");
    }));
    server.Post("/_control/tokens", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        TokenPair tokens;
        // Naming either token makes both required, because Text throws for the missing one. A body
        // with neither, even an empty one, has the simulator issue a pair.
        if (body.Has("accessToken") || body.Has("refreshToken")) {
            tokens = TokenPair{body.Text("accessToken"), body.Text("refreshToken")};
            if (!simulator.RegisterTokens(tokens)) {
                throw ControlInputError("tokens must not be empty");
            }
        } else {
            tokens = simulator.IssueTokens();
        }
        Reply(response, 200, Json{{"access_token", tokens.accessToken}, {"refresh_token", tokens.refreshToken}});
    }));
    server.Post("/_control/tokens/expire", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        // This flag takes precedence: when it is true, tokens named in the same body are not
        // looked at.
        if (body.Flag("allAccessTokens", false)) {
            simulator.ExpireAllAccessTokens();
            ReplyDone(response, true, "");
            return;
        }
        const bool done = ForNamedTokens(
            body, [&simulator](const std::string& token) { return simulator.ExpireAccessToken(token); },
            [&simulator](const std::string& token) { return simulator.ExpireRefreshToken(token); });
        ReplyDone(response, done, "no such token");
    }));
    server.Post("/_control/tokens/revoke", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        const bool done = ForNamedTokens(
            body, [&simulator](const std::string& token) { return simulator.RevokeAccessToken(token); },
            [&simulator](const std::string& token) { return simulator.RevokeRefreshToken(token); });
        ReplyDone(response, done, "no such token");
    }));
    server.Put("/_control/settings", Guarded([&simulator](const Request& request, Response& response) {
        const ControlBody body = ParseBody(request);
        // All members are read before the first is applied, so a bad one changes nothing.
        const auto access = ReadLifetime(body, "accessTokenLifetimeSeconds");
        const auto refresh = ReadLifetime(body, "refreshTokenLifetimeSeconds");
        const auto fileURL = ReadLifetime(body, "fileUrlLifetimeSeconds");
        std::optional<std::string> autoApprove;
        // Three cases are kept apart: null becomes an empty name, which
        // AuthorizationDesk::SetAutoApprove accepts without looking up a user, a text names the
        // user, and an absent member leaves the optional empty so that nothing is changed.
        if (body.IsNull("autoApprove")) {
            autoApprove = std::string();
        } else if (body.Has("autoApprove")) {
            autoApprove = body.Text("autoApprove");
        }
        // Applied ahead of the lifetimes because this setter can refuse. When it does, the throw
        // leaves the lifetimes as they were.
        if (autoApprove && !simulator.SetAutoApprove(*autoApprove)) {
            throw ControlInputError("autoApprove names no user added through /_control/users");
        }
        if (access) {
            simulator.SetAccessTokenLifetime(*access);
        }
        if (refresh) {
            simulator.SetRefreshTokenLifetime(*refresh);
        }
        if (fileURL) {
            simulator.SetFileURLLifetime(*fileURL);
        }
        ReplyDone(response, true, "");
    }));
    server.Post("/_control/clock/advance", Guarded([&simulator](const Request& request, Response& response) {
        // The minimum of 0 means that the clock can only stand still or move forward through this
        // route. The maximum bounds the step alone; AdvanceClock judges where the clock would end
        // up.
        const std::int64_t seconds = ParseBody(request).Whole("seconds", 0, Clock::kLatestSeconds);
        ReplyDone(response, simulator.AdvanceClock(std::chrono::seconds(seconds)),
                  "the clock cannot move past 9999-12-31T23:59:59Z");
    }));
}

void InstallDiagnosticRoutes(httplib::Server& server, Simulator& simulator) {
    server.Post("/_control/faults", Guarded([&simulator](const Request& request, Response& response) {
        const std::uint64_t id = simulator.AddFault(ReadFault(ParseBody(request)));
        // An id of 0 marks a refused fault, as FaultPlan::Add returns it for one that is not well
        // formed. Any other id goes back to the caller.
        if (id == 0) {
            throw ControlInputError("fault rejected (times 0, prefix, status, duration over a day or chain length malformed)");
        }
        Reply(response, 200, Json{{"ok", true}, {"id", id}});
    }));
    server.Delete("/_control/faults", Guarded([&simulator](const Request&, Response& response) {
        simulator.ClearFaults();
        ReplyDone(response, true, "");
    }));
    server.Get("/_control/journal", Guarded([&simulator](const Request&, Response& response) {
        Json entries = Json::array();
        for (const auto& entry : simulator.Journal()) {
            entries.push_back(DescribeEntry(entry));
        }
        Reply(response, 200, Json{{"entries", entries}});
    }));
    server.Delete("/_control/journal", Guarded([&simulator](const Request&, Response& response) {
        simulator.ClearJournal();
        ReplyDone(response, true, "");
    }));
    // Touches no simulator state and so captures nothing; an answer shows only that the server is
    // handling requests.
    server.Get("/_control/health", Guarded([](const Request&, Response& response) { ReplyDone(response, true, ""); }));
}

} // namespace

// The three groups register separate combinations of method and path, so the order of these calls
// does not affect which handler a request reaches.
void ControlRoutes::Install(httplib::Server& server, Simulator& simulator) {
    InstallContentRoutes(server, simulator);
    InstallAuthorityRoutes(server, simulator);
    InstallDiagnosticRoutes(server, simulator);
}

} // namespace korvex_sim
