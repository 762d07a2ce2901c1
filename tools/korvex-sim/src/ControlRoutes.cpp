#include "ControlRoutes.h"

#include "Base64.h"
#include "korvex_sim/Simulator.h"
#include "korvex_sim/TimeText.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace korvex_sim {

namespace {

using httplib::Request;
using httplib::Response;
using Json = nlohmann::json;

// A malformed control request; its text goes back to the caller.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Reply(Response& response, int status, const Json& json) {
    response.status = status;
    response.set_content(json.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void ReplyDone(Response& response, bool done, const char* whatFailed) {
    if (done) {
        Reply(response, 200, Json{{"ok", true}});
    } else {
        Reply(response, 400, Json{{"ok", false}, {"error", whatFailed}});
    }
}

Json ParseBody(const Request& request) {
    if (request.body.empty()) {
        return Json::object();
    }
    Json json = Json::parse(request.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw BadRequest("body is not a JSON object");
    }
    return json;
}

// Runs a control handler, turning malformed input into 400 answers so that
// no exception reaches cpp-httplib.
httplib::Server::Handler Guarded(std::function<void(const Request&, Response&)> handler) {
    return [handler = std::move(handler)](const Request& request, Response& response) {
        try {
            handler(request, response);
        } catch (const BadRequest& problem) {
            Reply(response, 400, Json{{"ok", false}, {"error", problem.what()}});
        } catch (const Json::exception& problem) {
            Reply(response, 400, Json{{"ok", false}, {"error", problem.what()}});
        } catch (const std::exception& problem) {
            Reply(response, 500, Json{{"ok", false}, {"error", problem.what()}});
        }
    };
}

// Bytes come either as text ("original") or as base64 ("originalBase64").
void ReadBytes(const Json& json, const std::string& name, std::string& target) {
    if (json.contains(name)) {
        target = json.at(name).get<std::string>();
    }
    const std::string encodedName = name + "Base64";
    if (json.contains(encodedName)) {
        const auto decoded = Base64::Decode(json.at(encodedName).get<std::string>());
        if (!decoded) {
            throw BadRequest(encodedName + " is not base64");
        }
        target = *decoded;
    }
}

template <typename Value>
void ReadMember(const Json& json, const char* name, Value& target) {
    if (json.contains(name)) {
        target = json.at(name).get<Value>();
    }
}

void ApplyAssetMembers(const Json& json, Asset& asset) {
    ReadMember(json, "name", asset.name);
    ReadBytes(json, "original", asset.original);
    ReadBytes(json, "lowResolution", asset.lowResolution);
    ReadMember(json, "lowResolutionExtension", asset.lowResolutionExtension);
    ReadMember(json, "dateModified", asset.dateModified);
    ReadMember(json, "extension", asset.extension);
    ReadMember(json, "thul", asset.thul);
    ReadMember(json, "fileType", asset.fileType);
    if (json.contains("fileSize")) {
        const Json& size = json.at("fileSize");
        asset.fileSize = size.is_null() ? std::nullopt : std::optional<std::uint64_t>(size.get<std::uint64_t>());
    }
}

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

WorkflowMedia ReadWorkflowMedia(const std::string& jobId, const Json& json) {
    WorkflowMedia media;
    media.jobId = jobId;
    ReadMember(json, "mediaId", media.mediaId);
    ReadMember(json, "fileName", media.fileName);
    ReadBytes(json, "content", media.content);
    ReadMember(json, "dateModified", media.dateModified);
    ReadMember(json, "version", media.version);
    ReadMember(json, "fileType", media.fileType);
    if (json.contains("fileSize")) {
        media.fileSize = json.at("fileSize").get<std::uint64_t>();
    }
    return media;
}

WebResource ReadWebResource(const Json& json) {
    WebResource resource;
    ReadMember(json, "path", resource.path);
    ReadBytes(json, "content", resource.content);
    ReadMember(json, "contentType", resource.contentType);
    if (json.contains("lastModified")) {
        const Json& value = json.at("lastModified");
        if (value.is_string()) {
            const auto parsed = TimeText::ParseHttpDate(value.get<std::string>());
            if (!parsed) {
                throw BadRequest("lastModified is not an HTTP date");
            }
            resource.lastModified = *parsed;
        } else {
            resource.lastModified = value.get<std::int64_t>();
        }
    }
    if (json.contains("redirect")) {
        const Json& redirect = json.at("redirect");
        resource.redirectStatus = redirect.value("status", 302);
        resource.redirectLocation = redirect.at("location").get<std::string>();
    }
    return resource;
}

FaultKind ReadFaultKind(const std::string& name) {
    for (FaultKind kind : {FaultKind::Status, FaultKind::Delay, FaultKind::Stall, FaultKind::Truncate,
                           FaultKind::RedirectChain}) {
        if (name == FaultKindName(kind)) {
            return kind;
        }
    }
    throw BadRequest("unknown fault kind: " + name);
}

Fault ReadFault(const Json& json) {
    Fault fault;
    fault.kind = ReadFaultKind(json.at("kind").get<std::string>());
    ReadMember(json, "pathPrefix", fault.pathPrefix);
    ReadMember(json, "method", fault.method);
    ReadMember(json, "times", fault.times);
    ReadMember(json, "status", fault.status);
    ReadMember(json, "keepBytes", fault.keepBytes);
    ReadMember(json, "redirects", fault.redirects);
    if (json.contains("durationMs")) {
        fault.duration = std::chrono::milliseconds(json.at("durationMs").get<std::int64_t>());
    }
    return fault;
}

Json DescribeEntry(const JournalEntry& entry) {
    Json headers = Json::array();
    for (const auto& header : entry.headers) {
        headers.push_back(Json{{"name", header.name}, {"value", header.value}});
    }
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(entry.time.time_since_epoch()).count();
    return Json{{"sequence", entry.sequence}, {"timeMs", milliseconds},         {"scheme", entry.scheme},
                {"method", entry.method},     {"path", entry.path},             {"query", entry.query},
                {"headers", headers},         {"hasAuthorization", entry.hasAuthorization},
                {"bodySize", entry.bodySize}, {"status", entry.status}};
}

std::string TokenFrom(const Json& json, const char* name) {
    if (!json.contains(name)) {
        throw BadRequest(std::string("member missing: ") + name);
    }
    return json.at(name).get<std::string>();
}

// Runs onAccess on the body's "accessToken" and onRefresh on its
// "refreshToken", each when present. True when the body named at least one
// token and every named one was known.
bool ForNamedTokens(const Json& json, const std::function<bool(const std::string&)>& onAccess,
                    const std::function<bool(const std::string&)>& onRefresh) {
    bool done = json.contains("accessToken") || json.contains("refreshToken");
    if (json.contains("accessToken")) {
        done = onAccess(TokenFrom(json, "accessToken")) && done;
    }
    if (json.contains("refreshToken")) {
        done = onRefresh(TokenFrom(json, "refreshToken")) && done;
    }
    return done;
}

void InstallContentRoutes(httplib::Server& server, Simulator& simulator) {
    server.Post("/_control/assets", Guarded([&simulator](const Request& request, Response& response) {
        const Json json = ParseBody(request);
        Asset asset;
        asset.id = TokenFrom(json, "id");
        ApplyAssetMembers(json, asset);
        ReplyDone(response, simulator.PutAsset(std::move(asset)), "asset rejected (id, dates or extensions malformed)");
    }));
    server.Patch(R"(/_control/assets/([^/]+))", Guarded([&simulator](const Request& request, Response& response) {
        const Json json = ParseBody(request);
        const bool changed = simulator.ChangeAsset(request.matches[1], [&json](Asset& asset) { ApplyAssetMembers(json, asset); });
        ReplyDone(response, changed, "no such asset, or the change is malformed");
    }));
    server.Get(R"(/_control/assets/([^/]+))", Guarded([&simulator](const Request& request, Response& response) {
        const auto asset = simulator.FindAsset(request.matches[1]);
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
        ReplyDone(response, simulator.RemoveWebResource(request.get_param_value("path")), "no such resource");
    }));
}

void InstallAuthorityRoutes(httplib::Server& server, Simulator& simulator) {
    server.Put("/_control/oauth/client", Guarded([&simulator](const Request& request, Response& response) {
        const Json json = ParseBody(request);
        simulator.SetOAuthClient(TokenFrom(json, "clientId"), TokenFrom(json, "clientSecret"));
        ReplyDone(response, true, "");
    }));
    server.Put("/_control/subscription-key", Guarded([&simulator](const Request& request, Response& response) {
        simulator.SetSubscriptionKey(TokenFrom(ParseBody(request), "key"));
        ReplyDone(response, true, "");
    }));
    server.Post("/_control/tokens", Guarded([&simulator](const Request& request, Response& response) {
        const Json json = ParseBody(request);
        TokenPair tokens;
        if (json.contains("accessToken") || json.contains("refreshToken")) {
            tokens = TokenPair{TokenFrom(json, "accessToken"), TokenFrom(json, "refreshToken")};
            if (!simulator.RegisterTokens(tokens)) {
                throw BadRequest("tokens must not be empty");
            }
        } else {
            tokens = simulator.IssueTokens();
        }
        Reply(response, 200, Json{{"access_token", tokens.accessToken}, {"refresh_token", tokens.refreshToken}});
    }));
    server.Post("/_control/tokens/expire", Guarded([&simulator](const Request& request, Response& response) {
        const Json json = ParseBody(request);
        if (json.value("allAccessTokens", false)) {
            simulator.ExpireAllAccessTokens();
            ReplyDone(response, true, "");
            return;
        }
        const bool done = ForNamedTokens(
            json, [&simulator](const std::string& token) { return simulator.ExpireAccessToken(token); },
            [&simulator](const std::string& token) { return simulator.ExpireRefreshToken(token); });
        ReplyDone(response, done, "no such token");
    }));
    server.Post("/_control/tokens/revoke", Guarded([&simulator](const Request& request, Response& response) {
        const Json json = ParseBody(request);
        const bool done = ForNamedTokens(
            json, [&simulator](const std::string& token) { return simulator.RevokeAccessToken(token); },
            [&simulator](const std::string& token) { return simulator.RevokeRefreshToken(token); });
        ReplyDone(response, done, "no such token");
    }));
    server.Put("/_control/settings", Guarded([&simulator](const Request& request, Response& response) {
        const Json json = ParseBody(request);
        if (json.contains("accessTokenLifetimeSeconds")) {
            simulator.SetAccessTokenLifetime(std::chrono::seconds(json.at("accessTokenLifetimeSeconds").get<std::int64_t>()));
        }
        if (json.contains("refreshTokenLifetimeSeconds")) {
            simulator.SetRefreshTokenLifetime(std::chrono::seconds(json.at("refreshTokenLifetimeSeconds").get<std::int64_t>()));
        }
        if (json.contains("fileUrlLifetimeSeconds")) {
            simulator.SetFileURLLifetime(std::chrono::seconds(json.at("fileUrlLifetimeSeconds").get<std::int64_t>()));
        }
        ReplyDone(response, true, "");
    }));
    server.Post("/_control/clock/advance", Guarded([&simulator](const Request& request, Response& response) {
        simulator.AdvanceClock(std::chrono::seconds(ParseBody(request).at("seconds").get<std::int64_t>()));
        ReplyDone(response, true, "");
    }));
}

void InstallDiagnosticRoutes(httplib::Server& server, Simulator& simulator) {
    server.Post("/_control/faults", Guarded([&simulator](const Request& request, Response& response) {
        const std::uint64_t id = simulator.AddFault(ReadFault(ParseBody(request)));
        if (id == 0) {
            throw BadRequest("fault rejected (times 0, prefix, status or chain length malformed)");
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
    server.Get("/_control/health", Guarded([](const Request&, Response& response) { ReplyDone(response, true, ""); }));
}

} // namespace

void ControlRoutes::Install(httplib::Server& server, Simulator& simulator) {
    InstallContentRoutes(server, simulator);
    InstallAuthorityRoutes(server, simulator);
    InstallDiagnosticRoutes(server, simulator);
}

} // namespace korvex_sim
