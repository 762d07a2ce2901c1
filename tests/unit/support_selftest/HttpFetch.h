#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace vctest {

// One libcurl transfer for the fixture tests, with the options they vary.
// Never uses signals (CURLOPT_NOSIGNAL) and is bounded by a time-out, so a
// broken server fails a test instead of hanging it.
//
// Thread: any; each object is one transfer.
class HttpFetch {
public:
    struct Result {
        CURLcode code = CURLE_OK;
        long status = 0;         // CURLINFO_RESPONSE_CODE
        long connectStatus = 0;  // CURLINFO_HTTP_CONNECTCODE: the proxy's answer to CONNECT
        std::string body;
        std::string headers;
    };

    std::string url;
    std::optional<std::string> caFile;
    std::optional<std::string> proxy;
    std::optional<std::string> proxyCredentials;  // "user:password"
    bool tunnel = false;                          // CONNECT even for http
    bool ipv4Only = false;

    Result perform() const;
};

}  // namespace vctest
