#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace korvex_sim {

enum class FaultKind {
    Status,         // answer with `status` instead of the real answer
    Delay,          // wait `duration`, then answer normally
    Stall,          // send nothing for `duration` (negative: until the simulator stops), then drop the connection
    Truncate,       // declare the full Content-Length, send only `keepBytes` bytes, close the connection
    RedirectChain,  // answer with a chain of `redirects` redirects (status `status`) ending at the real URL
    Drip,           // the real answer, its full Content-Length declared, the body sent `bytesPerSecond` bytes a second
};

// One injected fault. It applies to the next `times` requests whose method
// matches (`method` empty: any) and whose path begins with `pathPrefix`.
struct Fault {
    FaultKind kind = FaultKind::Status;
    std::string pathPrefix = "/";
    std::string method;
    int times = 1;                              // negative: every matching request until cleared
    int status = 0;                             // Status (0: 500); RedirectChain (0: 302)
    std::chrono::milliseconds duration{0};      // Delay, Stall; at most a day
    std::size_t keepBytes = 0;                  // Truncate
    int redirects = 1;                          // RedirectChain: 1 to 999,999
    std::size_t bytesPerSecond = 0;             // Drip: 1 to 1,048,576
};

const char* FaultKindName(FaultKind kind);

} // namespace korvex_sim
