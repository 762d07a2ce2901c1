/*
 * Runs one blocking HTTP transfer per call through libcurl and returns what was observed as a
 * plain struct. Get and Post merely fill an HttpRequest; Perform turns its fields into options of
 * a fresh easy handle, runs the transfer and copies the outcome out before the handle is freed. A
 * failed transfer does not throw, so callers look at the result field first. One callback gathers
 * both body and header text, and Header later searches the gathered text.
 */
#include "vctest/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace vctest {

namespace {

// libcurl calls this once per received piece, so it appends rather than assigns. Returning
// anything but the full byte count would make libcurl abort the transfer with a write error.
std::size_t AppendText(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 may have.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return text;
}

} // namespace

std::string HttpResponse::Header(const std::string& name) const {
    // The header text holds every answer of a redirect chain; the last one counts.
    const std::string wanted = LowerCase(name) + ":";
    std::string value;
    std::size_t start = 0;
    while (start < headerText.size()) {
        std::size_t end = headerText.find("\r\n", start);
        if (end == std::string::npos) {
            end = headerText.size();
        }
        const std::string line = headerText.substr(start, end - start);
        // A status line starts the next answer, so values from the previous one are dropped. After
        // a 302 with "Location: /b" and a 200 without that header, Header("Location") returns an
        // empty string.
        if (line.rfind("HTTP/", 0) == 0) {
            value.clear();
        } else if (LowerCase(line.substr(0, wanted.size())) == wanted) {
            // The match included the colon, so asking for "Content" does not find "Content-Type".
            // A value made only of spaces becomes empty, since erase then removes up to npos.
            value = line.substr(wanted.size());
            value.erase(0, value.find_first_not_of(' '));
        }
        // Skips the CRLF. For a last line without one, this lands beyond the text and ends the
        // loop.
        start = end + 2;
    }
    return value;
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    // Global set-up must happen once, before the first handle; call_once makes other threads wait
    // until it is done.
    static std::once_flag globalSetUp;
    std::call_once(globalSetUp, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse response;
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) {
        response.result = CURLE_FAILED_INIT;
        return response;
    }
    CURL* curl = handle.get();
    curl_slist* headerList = nullptr;
    for (const auto& header : request.headers) {
        headerList = curl_slist_append(headerList, header.c_str());
    }
    // libcurl keeps only the pointer to this list, so the list has to live until the transfer
    // ends. Without headers it is null, which leaves libcurl's default headers in place.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(headerList, curl_slist_free_all);

    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AppendText);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headerText);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.maxRedirects);
    if (!request.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    }
    // Only loopback is ever reached; never pick up a proxy from the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, request.proxy.c_str());
    if (!request.proxyCredentials.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERPWD, request.proxyCredentials.c_str());
    }
    if (request.tunnel) {
        curl_easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
    }
    if (request.ipv4Only) {
        curl_easy_setopt(curl, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    }
    if (!request.userPassword.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERPWD, request.userPassword.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    }
    // NOBODY rather than a custom method: with the word HEAD alone, libcurl would wait for the
    // body that Content-Length announces.
    if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST" && request.hasBody) {
        // POSTFIELDS is not copied, so request.body must stay unchanged during the transfer. The
        // explicit size lets the body contain null bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method != "GET") {
        // CUSTOMREQUEST replaces only the method word; POSTFIELDS is what makes libcurl send a
        // body. A POST with hasBody false also comes here and goes out without one.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.hasBody) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        }
    }
    response.result = curl_easy_perform(curl);
    // These are read after a failure too; status stays 0 when no answer arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &response.connectStatus);
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &response.redirectCount);
    // The string belongs to the handle, so it is copied before the handle is cleaned up.
    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective != nullptr) {
        response.effectiveURL = effective;
    }
    return response;
}

HttpResponse HttpClient::Get(const std::string& url, const std::vector<std::string>& headers) {
    HttpRequest request;
    request.url = url;
    request.headers = headers;
    return Perform(request);
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    // Set even for an empty body, so that Perform still sends a regular POST of length 0.
    request.hasBody = true;
    request.headers = headers;
    return Perform(request);
}

} // namespace vctest
