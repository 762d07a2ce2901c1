/*
 * Reduces URLs to scheme, host and port and compares them with an account's origin and a service
 * domain. The constructor parses the account URL once, and Admits sends each candidate through the
 * same Parse, so both sides are normalised alike.
 */
#include "transfer/CredentialScope.h"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <string>

#include "util/ServiceAddresses.h"

namespace {

struct CurlURLDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

std::string LowerASCII(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool GetPart(CURLU* url, CURLUPart part, unsigned int flags, std::string& value) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return false;
  // The text from curl_url_get is the caller's to free, and the owner does so even if the copy
  // below throws.
  const std::unique_ptr<char, CurlTextDeleter> owned(text);
  value = text;
  return true;
}

// A host name as it is compared: letters, digits, "-", "." and, for an
// address in brackets, ":" and "[]". Anything else (percent escapes,
// non-ASCII) is refused rather than compared.
bool PlainHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':' ||
                       c == '[' || c == ']';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

std::string_view ServiceDomain() {
  std::string_view domain = kServiceDomainMarker;
  while (!domain.empty() && domain.back() == '/') domain.remove_suffix(1);
  return domain;
}

CredentialScope::CredentialScope(std::string_view accountURL, std::string_view serviceDomain)
    : account_(Parse(accountURL)), domain_(LowerASCII(std::string(serviceDomain))) {}

CredentialScope::Origin CredentialScope::Parse(std::string_view text) {
  Origin origin;
  const std::unique_ptr<CURLU, CurlURLDeleter> url(curl_url());
  if (!url) return origin;
  const std::string copy(text);  // curl_url_set needs a terminated string
  if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return origin;
  std::string port;
  if (!GetPart(url.get(), CURLUPART_SCHEME, 0, origin.scheme) || !GetPart(url.get(), CURLUPART_HOST, 0, origin.host) ||
      !GetPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT, port)) {
    return origin;
  }
  origin.scheme = LowerASCII(std::move(origin.scheme));
  origin.host = LowerASCII(std::move(origin.host));
  if (origin.scheme != "http" && origin.scheme != "https") return origin;
  // Has to follow the lowercasing, since PlainHost accepts no capital letters.
  if (!PlainHost(origin.host)) return origin;
  try {
    origin.port = std::stol(port);
  } catch (const std::exception&) {
    return origin;
  }
  // Set last: an early return may leave scheme or host filled in, and parsed tells callers not to
  // use them.
  origin.parsed = true;
  return origin;
}

bool CredentialScope::InServiceDomain(const std::string& host) const {
  // Every string ends with an empty one, so without this check a host with a trailing dot would
  // match.
  if (domain_.empty()) return false;
  if (host == domain_) return true;
  // For the domain example.com (11 characters), a.example.com has a dot at index 13 - 11 - 1 = 1
  // and matches; badexample.com has "d" at index 2 and does not.
  return host.size() > domain_.size() + 1 && host.ends_with(domain_) &&
         host[host.size() - domain_.size() - 1] == '.';
}

bool CredentialScope::Admits(std::string_view text) const {
  const Origin url = Parse(text);
  if (!url.parsed) return false;
  // Stands before both host checks, so it also binds hosts of the service domain.
  if (account_.parsed && account_.scheme == "https" && url.scheme != "https") return false;
  if (account_.parsed && url.host == account_.host && url.port == account_.port) return true;
  // Unlike the account match, this one ignores the port.
  return InServiceDomain(url.host);
}
