#pragma once

#include <httplib.h>

#include <string>

namespace korvex_sim {

struct ServiceState;

// The service side: the Korvex API paths the connector builds, signed file
// URLs, workflow files, redirect hops and plain web resources; and the hooks
// around every request that record the journal and apply injected faults.
// Handlers run on the server's worker threads and touch only ServiceState.
class ServiceRoutes {
public:
    // Registers the handlers; state must outlive the server. scheme is "http"
    // or "https", used in the URLs the answers contain.
    static void Install(httplib::Server& server, ServiceState& state, const std::string& scheme);
};

} // namespace korvex_sim
