#pragma once

#include <httplib.h>

#include <optional>
#include <string>
#include <utility>

namespace korvex_sim {

// Facts read off a request that several handlers need. Stateless.
class RequestFacts {
public:
    // "scheme://host:port" as the client addressed us: the Host header when it
    // is a plain host[:port], else the address and port the request came in on.
    static std::string BaseURL(const httplib::Request& request, const std::string& scheme);

    // The token of an "Authorization: Bearer TOKEN" header (possibly empty);
    // empty optional when there is no Authorization header or another scheme.
    static std::optional<std::string> BearerToken(const httplib::Request& request);

    // Client id and secret of an "Authorization: Basic ..." header.
    static std::optional<std::pair<std::string, std::string>> BasicCredentials(const httplib::Request& request);

    // The query text as sent, without "?".
    static std::string RawQuery(const httplib::Request& request);
};

} // namespace korvex_sim
