#include "actions/WebAddress.h"

#include "StringUtils.h"
#include "URI.h"

namespace {

// The host part of an authority: after any user information, before any port.
std::string HostOf(const std::string& authority) {
  const std::size_t at = authority.rfind('@');
  std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
  if (!host.empty() && host.front() == '[') return host;  // an IPv6 literal holds colons
  return host.substr(0, host.find(':'));
}

}  // namespace

bool IsWebAddress(const std::string& utf8) {
  URI uri;
  if (!uri.SetURI(utf8) || !uri.IsValid()) return false;
  WideString scheme = uri.GetComponent(URI::kScheme);
  scheme.ToLower();
  if (scheme != WideString("http") && scheme != WideString("https")) return false;
  std::string authority;
  StringUtils::ConvertWideStringToUTF8(uri.GetComponent(URI::kAuthority), authority);
  return !HostOf(authority).empty();
}
