#include "platform/SystemProxy.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

namespace vcplatform {
namespace {

constexpr uint32 kHighestPort = 65535;

// The first of the two variables that is set and non-empty.
std::optional<std::string> EnvironmentValue(const char* lower_case_name, const char* upper_case_name) {
  for (const char* name : {lower_case_name, upper_case_name}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
      return std::string(value);
    }
  }
  return std::nullopt;
}

bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    auto code = static_cast<unsigned char>(c);
    return code > 0x20 && code < 0x7F;
  });
}

// Characters that would end or split an entry of the named-proxy list.
bool HasListSeparator(std::string_view text) { return text.find_first_of(";=,") != std::string_view::npos; }

std::string_view Trim(std::string_view text) {
  auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool IsValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) {
    return false;
  }
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  uint32 value = 0;
  for (char c : port) {
    value = value * 10 + static_cast<uint32>(c - '0');
  }
  return value >= 1 && value <= kHighestPort;
}

struct ProxyAddress {
  std::string host;  // IPv6 literals keep their brackets
  std::string port;  // digits, or empty
};

// Reads "[scheme://][user[:password]@]host[:port][/path]".
std::optional<ProxyAddress> ParseProxyValue(std::string_view value) {
  value = Trim(value);
  if (auto scheme_end = value.find("://"); scheme_end != std::string_view::npos) {
    value.remove_prefix(scheme_end + 3);
  }
  value = value.substr(0, value.find_first_of("/?#"));
  if (auto at = value.rfind('@'); at != std::string_view::npos) {
    value.remove_prefix(at + 1);
  }
  if (value.empty() || !IsPrintableAscii(value)) {
    return std::nullopt;
  }
  ProxyAddress address;
  std::string_view rest;
  if (value.front() == '[') {
    auto close = value.find(']');
    if (close == std::string_view::npos || close == 1) {
      return std::nullopt;
    }
    address.host = std::string(value.substr(0, close + 1));
    rest = value.substr(close + 1);
  } else {
    auto colon = value.find(':');
    address.host = std::string(value.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view{} : value.substr(colon);
  }
  if (address.host.empty() || HasListSeparator(address.host)) {
    return std::nullopt;
  }
  if (!rest.empty()) {
    if (rest.front() != ':' || !IsValidPort(rest.substr(1))) {
      return std::nullopt;
    }
    address.port = std::string(rest.substr(1));
  }
  return address;
}

bool ContainsWordIgnoringCase(std::string_view text, std::string_view word) {
  auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return found != text.end();
}

std::string ToUpperAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return text;
}

// "scheme=host[:port]" for the list.
std::string ListEntry(std::string_view scheme, ProxyAddress address) {
  if (scheme == "http" && ContainsWordIgnoringCase(address.host, "https")) {
    address.host = ToUpperAscii(std::move(address.host));
  }
  std::string entry(scheme);
  entry += '=';
  entry += address.host;
  if (!address.port.empty()) {
    entry += ':';
    entry += address.port;
  } else if (address.host.front() == '[') {
    // A reader splits host and port at the last ":"; without this one it
    // would split inside the IPv6 address.
    entry += ':';
  }
  return entry;
}

std::string BuildProxyList() {
  std::string list;
  // The http entry goes first: a reader looking for "http" takes the first
  // occurrence of the word, which would otherwise be the start of "https=".
  const struct {
    std::string_view scheme;
    const char* lower_case_name;
    const char* upper_case_name;
  } schemes[] = {{"http", "http_proxy", "HTTP_PROXY"}, {"https", "https_proxy", "HTTPS_PROXY"}};
  for (const auto& scheme : schemes) {
    auto value = EnvironmentValue(scheme.lower_case_name, scheme.upper_case_name);
    if (!value) {
      continue;
    }
    auto address = ParseProxyValue(*value);
    if (!address) {
      continue;
    }
    if (!list.empty()) {
      list += ';';
    }
    list += ListEntry(scheme.scheme, std::move(*address));
  }
  return list;
}

// no_proxy is comma-separated (blanks around entries allowed); the bypass
// list separates with ";".
std::string BuildBypassList() {
  auto value = EnvironmentValue("no_proxy", "NO_PROXY");
  if (!value) {
    return {};
  }
  std::string list;
  std::string_view rest(*value);
  while (!rest.empty()) {
    auto comma = rest.find(',');
    auto entry = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    if (entry.empty() || !IsPrintableAscii(entry) || entry.find(';') != std::string_view::npos) {
      continue;
    }
    if (!list.empty()) {
      list += ';';
    }
    list += entry;
  }
  return list;
}

// The texts here are printable ASCII, so each byte is one UTF-16 unit.
std::u16string AsciiToUtf16(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

bool GetDefaultProxyConfiguration(ProxyConfiguration& out) {
  out = ProxyConfiguration{};
  try {
    out.proxyList = AsciiToUtf16(BuildProxyList());
    out.bypassList = AsciiToUtf16(BuildBypassList());
  } catch (const std::exception&) {
    // Out of memory while building short strings: report no proxy.
    out = ProxyConfiguration{};
  }
  out.accessType = out.proxyList.empty() ? kProxyAccessTypeNoProxy : kProxyAccessTypeNamedProxy;
  return true;
}

}  // namespace vcplatform
