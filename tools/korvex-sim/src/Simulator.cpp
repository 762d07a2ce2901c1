#include "korvex_sim/Simulator.h"

#include "ControlRoutes.h"
#include "ServerRunner.h"
#include "ServiceRoutes.h"
#include "ServiceState.h"
#include "SignInRoutes.h"

#include <httplib.h>

#include <algorithm>

namespace korvex_sim {

namespace {

// Sets up one server with the control and service routes and starts it
// listening; null, with the reason in *error when given, when it cannot bind.
std::unique_ptr<ServerRunner> Serve(std::unique_ptr<httplib::Server> server, const std::string& scheme,
                                    const SimulatorOptions& options, int port, Simulator& simulator,
                                    ServiceState& state, std::string* error) {
    const std::size_t threads = std::max<std::size_t>(options.threadsPerServer, 2);
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_keep_alive_timeout(2);
    server->set_keep_alive_max_count(std::max<std::size_t>(options.requestsPerConnection, 1));
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    auto runner = std::make_unique<ServerRunner>(std::move(server), scheme);
    // Control routes first: the web-resource route matches every path.
    ControlRoutes::Install(runner->Server(), simulator);
    SignInRoutes::Install(runner->Server(), state);
    ServiceRoutes::Install(runner->Server(), state, scheme);
    if (!runner->Listen(options.bindAddress, port, error)) {
        return nullptr;
    }
    return runner;
}

} // namespace

Simulator::Simulator() : state_(std::make_unique<ServiceState>()) {}

// The routes were given references to this object and to the state, so both servers have to be
// down before the members are destroyed.
Simulator::~Simulator() {
    Stop();
}

// All or nothing: HTTP comes up first, and if HTTPS then fails the local runner is dropped and no
// member is set, so IsRunning stays false and Start can be tried again.
bool Simulator::Start(const SimulatorOptions& options, std::string* error) {
    if (IsRunning()) {
        if (error != nullptr) {
            *error = "already running";
        }
        return false;
    }
    // An earlier Stop leaves the signal triggered, and waits on it would then end at once.
    state_->stop.Reset();
    auto http = Serve(std::make_unique<httplib::Server>(), "http", options, options.httpPort, *this, *state_, error);
    if (!http) {
        return false;
    }
    // One named file is enough to ask for HTTPS, so a certificate without its key ends in the
    // error below and not in a quiet run with HTTP alone.
    const bool wantsHttps = !options.certificateFile.empty() || !options.privateKeyFile.empty();
    if (wantsHttps) {
        auto secure = std::make_unique<httplib::SSLServer>(options.certificateFile.c_str(), options.privateKeyFile.c_str());
        if (!secure->is_valid()) {
            if (error != nullptr) {
                *error = "cannot load certificate " + options.certificateFile + " or key " + options.privateKeyFile;
            }
            return false;
        }
        auto https = Serve(std::move(secure), "https", options, options.httpsPort, *this, *state_, error);
        if (!https) {
            return false;
        }
        httpsServer_ = std::move(https);
    }
    // Set last, because IsRunning looks at this pointer alone.
    httpServer_ = std::move(http);
    return true;
}

// Can be called twice or without a Start, since each server is checked for null and reset once it
// is down.
void Simulator::Stop() {
    // Wake injected delays and stalls first, or stopping would wait for them.
    state_->stop.Trigger();
    if (httpsServer_) {
        httpsServer_->Stop();
        httpsServer_.reset();
    }
    if (httpServer_) {
        httpServer_->Stop();
        httpServer_.reset();
    }
}

bool Simulator::IsRunning() const {
    return httpServer_ != nullptr;
}

std::string Simulator::HttpBaseURL() const {
    return httpServer_ ? httpServer_->BaseURL() : std::string();
}

// Empty also while running, if neither a certificate nor a key was given.
std::string Simulator::HttpsBaseURL() const {
    return httpsServer_ ? httpsServer_->BaseURL() : std::string();
}

int Simulator::HttpPort() const {
    return httpServer_ ? httpServer_->Port() : 0;
}

int Simulator::HttpsPort() const {
    return httpsServer_ ? httpsServer_->Port() : 0;
}

bool Simulator::PutAsset(Asset asset) {
    return state_->assets.Put(std::move(asset));
}

bool Simulator::ChangeAsset(const std::string& id, const std::function<void(Asset&)>& change) {
    return state_->assets.Change(id, change);
}

bool Simulator::RemoveAsset(const std::string& id) {
    return state_->assets.Remove(id);
}

std::optional<Asset> Simulator::FindAsset(const std::string& id) const {
    return state_->assets.Find(id);
}

bool Simulator::PutWorkflowMedia(WorkflowMedia media) {
    return state_->workflow.Put(std::move(media));
}

bool Simulator::RemoveWorkflowJob(const std::string& jobId) {
    return state_->workflow.RemoveJob(jobId);
}

bool Simulator::PutWebResource(WebResource resource) {
    return state_->web.Put(std::move(resource));
}

bool Simulator::RemoveWebResource(const std::string& path) {
    return state_->web.Remove(path);
}

void Simulator::SetOAuthClient(const std::string& clientId, const std::string& clientSecret) {
    state_->tokens.SetClient(clientId, clientSecret);
}

void Simulator::SetSubscriptionKey(const std::string& key) {
    state_->tokens.SetSubscriptionKey(key);
}

bool Simulator::PutUser(const std::string& name, const std::string& password) {
    return state_->signIn.PutUser(name, password);
}

bool Simulator::RemoveUser(const std::string& name) {
    return state_->signIn.RemoveUser(name);
}

bool Simulator::SetAutoApprove(const std::string& user) {
    return state_->signIn.SetAutoApprove(user);
}

TokenPair Simulator::IssueTokens() {
    return state_->tokens.Issue();
}

bool Simulator::RegisterTokens(const TokenPair& tokens) {
    return state_->tokens.Register(tokens);
}

bool Simulator::ExpireAccessToken(const std::string& token) {
    return state_->tokens.ExpireAccessToken(token);
}

bool Simulator::ExpireRefreshToken(const std::string& token) {
    return state_->tokens.ExpireRefreshToken(token);
}

bool Simulator::RevokeAccessToken(const std::string& token) {
    return state_->tokens.RevokeAccessToken(token);
}

bool Simulator::RevokeRefreshToken(const std::string& token) {
    return state_->tokens.RevokeRefreshToken(token);
}

void Simulator::ExpireAllAccessTokens() {
    state_->tokens.ExpireAllAccessTokens();
}

bool Simulator::SetAccessTokenLifetime(std::chrono::seconds lifetime) {
    return state_->tokens.SetAccessTokenLifetime(lifetime.count());
}

bool Simulator::SetRefreshTokenLifetime(std::chrono::seconds lifetime) {
    return state_->tokens.SetRefreshTokenLifetime(lifetime.count());
}

// Unlike the token lifetimes, which TokenAuthority checks itself, this one is a bare number in the
// state, so its range is checked here before it is stored.
bool Simulator::SetFileURLLifetime(std::chrono::seconds lifetime) {
    if (!Clock::IsLifetime(lifetime.count())) {
        return false;
    }
    state_->fileUrlLifetimeSeconds.store(lifetime.count());
    return true;
}

void Simulator::SetEscapedJson(bool escaped) {
    state_->escapedJson.store(escaped);
}

bool Simulator::AdvanceClock(std::chrono::seconds by) {
    return state_->clock.Advance(by.count());
}

std::uint64_t Simulator::AddFault(Fault fault) {
    return state_->faults.Add(std::move(fault));
}

void Simulator::ClearFaults() {
    state_->faults.Clear();
}

std::vector<JournalEntry> Simulator::Journal() const {
    return state_->journal.Entries();
}

void Simulator::ClearJournal() {
    state_->journal.Clear();
}

} // namespace korvex_sim
