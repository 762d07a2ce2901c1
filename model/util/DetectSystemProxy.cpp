/*
 * Finds the proxy of a URL scheme in two steps: the system's configuration is read and its list
 * converted to UTF-8, then the list is searched as plain text. The search cuts out the scheme's
 * entry, and the entry's last colon parts the host from the port. Both public functions clear
 * their outputs first, so an early return leaves no old values behind.
 */
#include "DetectSystemProxy.h"

#include <limits>

#include "StringUtils.h"
#include "WideString.h"
#include "platform/SystemProxy.h"

namespace {

constexpr const char* kEntrySeparators = "; \t";

// The entry of `schemeWord` in the list, or empty.
std::string ProxyEntryFor(const std::string& proxyList, const std::string& schemeWord) {
  if (schemeWord.empty()) return {};
  const std::size_t wordStart = proxyList.find(schemeWord);
  if (wordStart == std::string::npos) return {};
  const std::size_t afterWord = wordStart + schemeWord.size();
  if (afterWord >= proxyList.size()) return {};
  std::size_t entryEnd = proxyList.find_first_of(kEntrySeparators, wordStart);
  if (entryEnd == std::string::npos) entryEnd = proxyList.size();
  if (proxyList[afterWord] == '=') {
    std::string entry = proxyList.substr(afterWord + 1, entryEnd - afterWord - 1);
    // An empty entry names no proxy; the word and "://" alone are no host.
    if (entry.empty()) return {};
    if (entry.compare(0, schemeWord.size(), schemeWord) != 0) entry = schemeWord + "://" + entry;
    return entry;
  }
  if (proxyList[afterWord] == ':') return proxyList.substr(wordStart, entryEnd - wordStart);
  return {};
}

// The digits right after `colon`; 0 when none follow or they do not fit.
uint32 PortAfter(const std::string& entry, std::size_t colon) {
  constexpr uint64 kLargestPort = static_cast<uint64>(std::numeric_limits<int32>::max());
  uint64 value = 0;
  std::size_t index = colon + 1;
  for (; index < entry.size() && entry[index] >= '0' && entry[index] <= '9'; ++index) {
    value = value * 10 + static_cast<uint64>(entry[index] - '0');
    // Tested after every digit, so the 64-bit value cannot overflow however many digits follow.
    if (value > kLargestPort) return 0;
  }
  return static_cast<uint32>(value);
}

}  // namespace

bool FindProxyInList(const std::string& proxyList, const std::string& schemeWord, std::string& host, uint32& port) {
  host.clear();
  port = 0;
  const std::string entry = ProxyEntryFor(proxyList, schemeWord);
  if (entry.empty()) return false;
  const std::size_t colon = entry.rfind(':');
  if (colon == std::string::npos) return false;
  if (colon + 1 < entry.size() && entry[colon + 1] == '/') {
    host = entry;
  } else {
    host = entry.substr(0, colon);
  }
  port = PortAfter(entry, colon);
  if (host.empty()) port = 0;
  return !host.empty();
}

bool DetectSystemProxy(const std::string& schemeWord, std::string& host, uint32& port) {
  host.clear();
  port = 0;
  vcplatform::ProxyConfiguration configuration;
  if (!vcplatform::GetDefaultProxyConfiguration(configuration)) return false;
  if (configuration.accessType != vcplatform::kProxyAccessTypeNamedProxy) return false;
  std::string proxyList;
  StringUtils::ConvertWideStringToUTF8(WideString(configuration.proxyList), proxyList);
  return FindProxyInList(proxyList, schemeWord, host, port);
}
