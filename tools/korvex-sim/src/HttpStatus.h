#pragma once

namespace korvex_sim {

// What the simulator needs to know about HTTP status codes. Stateless.
class HttpStatus {
public:
    // 301, 302, 303, 307 or 308: the statuses a Location header goes with.
    static bool IsRedirect(int status);
};

} // namespace korvex_sim
