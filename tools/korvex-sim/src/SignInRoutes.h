#pragma once

#include <httplib.h>

namespace korvex_sim {

struct ServiceState;

// The service's sign-in pages: the OAuth2 authorization endpoint
// (GET /v6/authentication/oauth2/authorize) with its checks, the sign-in
// form and its POST, which issue one-time authorization codes by redirecting
// to the client's loopback redirect URI. The token endpoint redeems the
// codes (ServiceRoutes). Handlers run on the server's worker threads and
// touch only ServiceState.
class SignInRoutes {
public:
    // Registers the handlers; install before any catch-all route.
    static void Install(httplib::Server& server, ServiceState& state);
};

} // namespace korvex_sim
