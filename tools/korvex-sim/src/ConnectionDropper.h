#pragma once

#include <httplib.h>

namespace korvex_sim {

// Cuts the connection a request came in on, from inside its handler, so that
// the client receives nothing at all (cpp-httplib itself always answers).
// The socket is shut down, not closed: cpp-httplib still owns and closes it.
// Call only on the thread that handles the request.
class ConnectionDropper {
public:
    // False when the connection's socket could not be found.
    static bool Drop(const httplib::Request& request);
};

} // namespace korvex_sim
