#pragma once

#include <curl/curl.h>

#include <map>
#include <string>
#include <vector>

namespace korvex_sim_test {

struct HttpRequest {
    std::string method = "GET";         // GET, HEAD, POST, PUT, PATCH, DELETE
    std::string url;
    std::vector<std::string> headers;   // "Name: value"
    std::string body;                   // sent for POST, PUT, PATCH
    bool hasBody = false;
    std::string userPassword;           // HTTP Basic "id:secret" when non-empty
    std::string caFile;                 // trust this CA (https)
    bool followRedirects = false;
    long maxRedirects = 10;
    long timeoutMs = 10000;
};

struct HttpResponse {
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string body;
    std::string headerText;
    long redirectCount = 0;
    std::string effectiveURL;

    // Value of the last header with this name (case-insensitive) in the final answer.
    std::string Header(const std::string& name) const;
};

// A blocking libcurl client for the tests. Each call uses its own easy handle,
// so one client may be used from several threads at once.
class HttpClient {
public:
    static HttpResponse Perform(const HttpRequest& request);
    static HttpResponse Get(const std::string& url, const std::vector<std::string>& headers = {});
    static HttpResponse Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers = {});
};

} // namespace korvex_sim_test
