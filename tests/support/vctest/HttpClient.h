#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace vctest {

struct HttpRequest {
    std::string method = "GET";         // GET, HEAD, POST, PUT, PATCH, DELETE
    std::string url;
    std::vector<std::string> headers;   // "Name: value"
    std::string body;                   // sent for POST, PUT, PATCH
    bool hasBody = false;
    std::string userPassword;           // HTTP Basic "id:secret" when non-empty
    std::string caFile;                 // trust this CA (https)
    std::string proxy;                  // empty: none (the environment's proxy variables are never used)
    std::string proxyCredentials;       // "user:password" for the proxy
    bool tunnel = false;                // CONNECT through the proxy even for http
    bool ipv4Only = false;
    bool followRedirects = false;
    long maxRedirects = 10;
    long timeoutMs = 10000;
};

struct HttpResponse {
    CURLcode result = CURLE_OK;
    long status = 0;
    long connectStatus = 0;             // the proxy's answer to CONNECT
    std::string body;
    std::string headerText;
    long redirectCount = 0;
    std::string effectiveURL;

    // Value of the last header with this name (case-insensitive) in the final answer.
    std::string Header(const std::string& name) const;
};

// A blocking libcurl client for the tests. Each call uses its own easy handle,
// so one client may be used from several threads at once. Never uses signals
// and is bounded by a time-out, so a broken server fails a test instead of
// hanging it.
class HttpClient {
public:
    static HttpResponse Perform(const HttpRequest& request);
    static HttpResponse Get(const std::string& url, const std::vector<std::string>& headers = {});
    static HttpResponse Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers = {});
};

} // namespace vctest
