#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex_sim {

// One request header as the journal keeps it. Secret headers (Authorization,
// Proxy-Authorization, Ocp-Apim-Subscription-Key) keep only a masked value and
// a digest of the real one, so the journal never holds a token or key.
struct JournalHeader {
    std::string name;
    std::string value;      // real value, or masked form for secret headers
    std::string digest;     // SHA-256 (hex) of the real value; empty for ordinary headers
};

// One request received by the service side of the simulator. A plain value.
struct JournalEntry {
    std::uint64_t sequence = 0;                     // 1, 2, ... in order of arrival
    std::chrono::system_clock::time_point time;     // when it arrived
    std::string scheme;                             // "http" or "https"
    std::string clientAddress;                      // the client's end of the connection: address ...
    int clientPort = 0;                             // ... and port; requests on one connection share both
    std::string method;
    std::string path;                               // decoded path
    std::string query;                              // raw query text, without "?"
    std::vector<JournalHeader> headers;
    bool hasAuthorization = false;
    std::size_t bodySize = 0;                       // declared Content-Length until answered, then bytes read
    int status = 0;                                 // answer's status; 0 while not answered
    std::string step;                               // what the sign-in pages and the token endpoint did; never a secret

    // The value of the first header with this name (case-insensitive), masked
    // for secret headers; empty when absent.
    std::string Header(std::string_view name) const;

    // True when a header with this name was sent with exactly this value. For
    // secret headers the comparison is made on digests.
    bool HeaderEquals(std::string_view name, std::string_view expected) const;

    // Shorthand for HeaderEquals("Authorization", expected).
    bool AuthorizationEquals(std::string_view expected) const;
};

} // namespace korvex_sim
