#include "transfer/LogMasking.h"

#include <algorithm>
#include <cctype>

namespace {

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
  return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsAuthorizationName(std::string_view name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return EqualsIgnoringCase(name, "authorization") || EqualsIgnoringCase(name, "proxy-authorization");
}

// The schemes whose word is kept in front of the mask; any other first word
// could itself be the secret.
bool IsAuthorizationScheme(std::string_view word) {
  for (std::string_view scheme : {"Basic", "Bearer", "Digest", "NTLM", "Negotiate", "AWS4-HMAC-SHA256"}) {
    if (EqualsIgnoringCase(word, scheme)) return true;
  }
  return false;
}

// One line without its line end, masked when it is an authorization header.
std::string MaskLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || !IsAuthorizationName(line.substr(0, colon))) return std::string(line);
  std::size_t valueStart = colon + 1;
  while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t')) ++valueStart;
  std::size_t schemeEnd = valueStart;
  while (schemeEnd < line.size() && line[schemeEnd] != ' ' && line[schemeEnd] != '\t') ++schemeEnd;
  std::string masked(line.substr(0, valueStart));
  if (schemeEnd < line.size() && IsAuthorizationScheme(line.substr(valueStart, schemeEnd - valueStart))) {
    masked.append(line.substr(valueStart, schemeEnd - valueStart)).append(" ");
  }
  masked.append(kLogMask);
  return masked;
}

}  // namespace

std::string MaskProxyCredentials(const std::string& credentials) {
  if (credentials.empty()) return {};
  const std::size_t colon = credentials.find(':');
  if (colon == std::string::npos) return std::string(kLogMask);
  return credentials.substr(0, colon + 1) + std::string(kLogMask);
}

std::string MaskAuthorizationHeaders(std::string_view headers) {
  std::string out;
  out.reserve(headers.size());
  while (!headers.empty()) {
    std::size_t lineEnd = headers.find('\n');
    const std::size_t next = lineEnd == std::string_view::npos ? headers.size() : lineEnd + 1;
    std::size_t contentEnd = lineEnd == std::string_view::npos ? headers.size() : lineEnd;
    if (contentEnd > 0 && headers[contentEnd - 1] == '\r') --contentEnd;
    out.append(MaskLine(headers.substr(0, contentEnd)));
    out.append(headers.substr(contentEnd, next - contentEnd));
    headers.remove_prefix(next);
  }
  return out;
}

std::string LoggedBody(std::string_view body) {
  if (body.size() <= kLoggedBodyPrefix) return std::string(body);
  std::string shown(body.substr(0, kLoggedBodyPrefix));
  shown.append("[... ").append(std::to_string(body.size() - kLoggedBodyPrefix)).append(" more bytes not logged]");
  return shown;
}
