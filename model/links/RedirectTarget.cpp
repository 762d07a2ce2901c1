/*
 * Resolves a redirect by loading the current URL into a libcurl URL handle, setting the location
 * on top of it, and reading the result back. The scheme is checked on the resolved URL, so a
 * relative location is judged by the scheme it inherits. Smart pointers release the handle and the
 * texts on each return path.
 */
#include "links/RedirectTarget.h"

#include <curl/curl.h>

#include <memory>

namespace {

struct URLHandleDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

using CurlText = std::unique_ptr<char, CurlTextDeleter>;

CurlText Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return CurlText();
  return CurlText(text);
}

bool IsWebScheme(const char* scheme) {
  const std::string text(scheme);
  return text == "http" || text == "https";  // libcurl gives the scheme in lower case
}

}  // namespace

std::optional<std::string> ResolveRedirectTarget(const std::string& current, const std::string& location) {
  std::unique_ptr<CURLU, URLHandleDeleter> url(curl_url());
  if (!url) return std::nullopt;
  // Flags of 0 let libcurl refuse a current URL that has no scheme instead of guessing one.
  if (curl_url_set(url.get(), CURLUPART_URL, current.c_str(), 0) != CURLUE_OK) return std::nullopt;
  // Set on a handle that holds a URL, a relative value is resolved against it.
  if (curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) return std::nullopt;
  const CurlText scheme = Part(url.get(), CURLUPART_SCHEME);
  if (!scheme || !IsWebScheme(scheme.get())) return std::nullopt;
  const CurlText target = Part(url.get(), CURLUPART_URL);
  if (!target) return std::nullopt;
  return std::string(target.get());
}
