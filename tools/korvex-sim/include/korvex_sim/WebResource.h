#pragma once

#include <cstdint>
#include <string>

namespace korvex_sim {

// A plain web resource (not a Korvex asset) served at a fixed path, or a
// redirect from that path. A plain value.
struct WebResource {
    std::string path;                                   // absolute path, e.g. "/images/a.png"
    std::string content;                                // body of a GET
    std::string contentType = "application/octet-stream";
    std::int64_t lastModified = 0;                      // seconds since 1970 UTC; 0 = when added
    int redirectStatus = 0;                             // 301, 302, 303, 307 or 308; 0 = no redirect
    std::string redirectLocation;                       // absolute URL, or a path on this server
};

} // namespace korvex_sim
