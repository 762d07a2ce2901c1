#pragma once

#include <httplib.h>

namespace korvex_sim {

class Simulator;

// The control API over HTTP, under /_control/: JSON in, JSON out, each route
// a thin translation onto the Simulator's own C++ operations, so both ways of
// control behave alike. Handlers run on the server's worker threads.
class ControlRoutes {
public:
    // simulator must outlive the server.
    static void Install(httplib::Server& server, Simulator& simulator);
};

} // namespace korvex_sim
