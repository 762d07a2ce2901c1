// Which URLs may receive the Korvex service's credentials (the bearer token,
// the subscription key, the refresh grant).
#pragma once

#include <string>
#include <string_view>

// The service's own domain name: the build's domain marker without its
// trailing "/".
std::string_view ServiceDomain();

// Decides, for one account, whether a URL belongs to the service. A URL is
// admitted when its scheme is http or https and either its host and port
// equal those of the account URL, or its host is the service domain or ends
// with "." + that domain; a plain http URL is never admitted when the
// account URL is https. URLs are parsed by libcurl's own URL parser, so the
// host compared is the host libcurl would connect to (never a marker found
// in a path, query, fragment or user name). Anything that does not parse is
// not admitted; with an account URL that does not parse, only the service
// domain is.
//
// A plain value; any thread.
class CredentialScope {
 public:
  explicit CredentialScope(std::string_view accountURL, std::string_view serviceDomain = ServiceDomain());

  bool Admits(std::string_view url) const;

 private:
  struct Origin {
    bool parsed = false;
    std::string scheme;  // lower case
    std::string host;    // lower case
    long port = 0;       // the scheme's default when the URL names none
  };
  static Origin Parse(std::string_view url);
  bool InServiceDomain(const std::string& host) const;

  Origin account_;
  std::string domain_;
};
