#pragma once

#include "korvex_sim/Asset.h"
#include "korvex_sim/Fault.h"
#include "korvex_sim/JournalEntry.h"
#include "korvex_sim/SimulatorOptions.h"
#include "korvex_sim/TokenAuthority.h"
#include "korvex_sim/WebResource.h"
#include "korvex_sim/WorkflowMedia.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex_sim {

struct ServiceState;
class ServerRunner;

// The Korvex service simulator: an http (and optionally https) server on the
// loopback interface that answers the requests the connector makes of the
// Korvex service, plus a control API (HTTP under /_control/, and the C++
// operations below, which do the same).
//
// Thread-safety: every operation may be called from any thread, also while
// the servers' own threads answer requests; state is guarded by the locks of
// its parts. Start and Stop must not race each other. The destructor stops.
class Simulator {
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Binds and starts serving. False, with a reason in *error when given,
    // when a port cannot be bound, the certificate or key cannot be loaded, or
    // the simulator is already running.
    bool Start(const SimulatorOptions& options, std::string* error = nullptr);

    // Stops serving; wakes injected delays and stalls. Content stays.
    void Stop();

    bool IsRunning() const;

    // "http://127.0.0.1:PORT" / "https://127.0.0.1:PORT"; empty when not serving.
    std::string HttpBaseURL() const;
    std::string HttpsBaseURL() const;
    int HttpPort() const;
    int HttpsPort() const;

    // Assets, workflow media and web resources; false on malformed input or,
    // for change and remove, when there is no such item.
    bool PutAsset(Asset asset);
    bool ChangeAsset(const std::string& id, const std::function<void(Asset&)>& change);
    bool RemoveAsset(const std::string& id);
    std::optional<Asset> FindAsset(const std::string& id) const;
    bool PutWorkflowMedia(WorkflowMedia media);
    bool RemoveWorkflowJob(const std::string& jobId);
    bool PutWebResource(WebResource resource);
    bool RemoveWebResource(const std::string& path);

    // Credentials the service accepts. Until set, every refresh grant is
    // refused as invalid_client and every file-type query as unauthorised.
    void SetOAuthClient(const std::string& clientId, const std::string& clientSecret);
    void SetSubscriptionKey(const std::string& key);

    // Users who may sign in through the authorization endpoint's form. False
    // for a malformed name (see AuthorizationDesk) or an empty password.
    bool PutUser(const std::string& name, const std::string& password);
    bool RemoveUser(const std::string& name);
    // Approve every valid authorization request at once as this existing
    // user (empty: show the form again). False, nothing changed, for an unknown user.
    bool SetAutoApprove(const std::string& user);

    TokenPair IssueTokens();
    bool RegisterTokens(const TokenPair& tokens);
    bool ExpireAccessToken(const std::string& token);
    bool ExpireRefreshToken(const std::string& token);
    bool RevokeAccessToken(const std::string& token);
    bool RevokeRefreshToken(const std::string& token);
    void ExpireAllAccessTokens();
    // Lifetimes are 0 to Clock::kLatestSeconds; false, and nothing changed, otherwise.
    bool SetAccessTokenLifetime(std::chrono::seconds lifetime);
    bool SetRefreshTokenLifetime(std::chrono::seconds lifetime);   // 0: never expire
    bool SetFileURLLifetime(std::chrono::seconds lifetime);
    // Writes the JSON of the metadata, download, token, workflow and file-type
    // answers escaped as many JSON writers do: "/" as \/, "&" as \u0026 and
    // every character beyond ASCII as \uXXXX (surrogate pairs beyond the BMP).
    // Off by default.
    void SetEscapedJson(bool escaped);

    // Moves the simulator's clock forward (token and signed-URL expiry,
    // default dates). False, and the clock unchanged, for a negative step or
    // one that would take the clock past Clock::kLatestSeconds.
    bool AdvanceClock(std::chrono::seconds by);

    // Faults: see Fault. AddFault returns 0 for a malformed fault.
    std::uint64_t AddFault(Fault fault);
    void ClearFaults();

    std::vector<JournalEntry> Journal() const;
    void ClearJournal();

private:
    std::unique_ptr<ServiceState> state_;
    std::unique_ptr<ServerRunner> httpServer_;
    std::unique_ptr<ServerRunner> httpsServer_;
};

} // namespace korvex_sim
