/*
 * Turns the fields of one fetch object into a libcurl transfer and gathers the outcome in a
 * Result. Global initialisation comes first, then a fresh easy handle is made, configured and run,
 * and the status codes are read from it before it is freed. Body and headers pass through the same
 * append callback, each with its own target string.
 */
#include "HttpFetch.h"

#include <memory>
#include <mutex>

namespace vctest {

namespace {

// libcurl takes a return value other than size * count as a write error and aborts the transfer.
// The data has no terminating zero, so the length must be passed on.
std::size_t appendToString(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// Concurrent callers wait here until the one global initialisation has finished, so no handle is
// created before it.
void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpFetch::Result HttpFetch::perform() const
{
    initialiseCurlOnce();
    Result result;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        result.code = CURLE_FAILED_INIT;
        return result;
    }
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendToString);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &appendToString);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &result.headers);
    // Only loopback is ever reached; never pick up a proxy from the environment.
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy ? proxy->c_str() : "");
    if (proxyCredentials)
        curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, proxyCredentials->c_str());
    if (tunnel)
        curl_easy_setopt(handle, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (caFile)
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile->c_str());
    if (ipv4Only)
        curl_easy_setopt(handle, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    result.code = curl_easy_perform(handle);
    // Read even after a failed transfer: when a proxy refuses CONNECT, the code is an error but
    // connectStatus still holds the proxy's answer.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_getinfo(handle, CURLINFO_HTTP_CONNECTCODE, &result.connectStatus);
    return result;
}

}  // namespace vctest
