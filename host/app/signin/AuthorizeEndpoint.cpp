/*
 * Chooses the URL a sign-in opens in the browser and refuses an unusable one. The reader scans the
 * properties file for one key; its value, or else a path appended to the account URL, becomes the
 * candidate, and libcurl's URL parser decides whether that is a web address. Nothing is kept
 * between calls, so the file is read afresh each time.
 */
#include "signin/AuthorizeEndpoint.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>

namespace vchost_app {
namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

}  // namespace

std::string WebScheme(const std::string& url) {
  // The cast to unsigned char in the parameter keeps UTF-8 bytes above 0x7F from comparing as
  // negative and being taken for control characters.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; })) return {};
  std::unique_ptr<CURLU, UrlCleanup> handle(curl_url());
  // With flags 0 libcurl guesses no scheme, so "example.org/x" is refused here rather than read as
  // http.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  char* scheme = nullptr;
  char* host = nullptr;
  std::string result;
  if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr && *host != '\0') {
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "http" || lower == "https") result = lower;
  }
  // Both strings are allocated by libcurl; either may still be null here, which curl_free accepts.
  curl_free(scheme);
  curl_free(host);
  return result;
}

AuthorizeEndpointSetting ReadAuthorizeEndpointSetting(const std::string& path) {
  AuthorizeEndpointSetting setting;
  if (path.empty()) return setting;
  std::ifstream file(path);
  std::string line;
  // A file that cannot be opened yields no lines, so the caller gets the same empty setting as for
  // a missing key.
  for (uint32_t number = 1; std::getline(file, line); ++number) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || Trimmed(line.substr(0, equals)) != kAuthorizeURLKey) continue;
    setting.value = Trimmed(line.substr(equals + 1));
    setting.line = number;
  }
  return setting;
}

std::optional<std::string> AuthorizeEndpoint(const std::string& accountURL, const AuthorizeEndpointSetting& setting,
                                             std::string& why) {
  const std::string endpoint =
      setting.value.empty() ? accountURL + "v6/authentication/oauth2/authorize" : setting.value;
  const std::string scheme = WebScheme(endpoint);
  if (scheme.empty()) {
    why = std::string(kAuthorizeURLKey) + " (line " + std::to_string(setting.line) + ") is not an http or https URL";
    return std::nullopt;
  }
  // The account's scheme is looked at only for an http endpoint; an http account may therefore use
  // an http endpoint.
  if (scheme == "http" && WebScheme(accountURL) == "https") {
    why = "the authorization endpoint " + endpoint +
          " is plain http for an https account; the sign-in would travel in the clear";
    return std::nullopt;
  }
  return endpoint;
}

}  // namespace vchost_app
