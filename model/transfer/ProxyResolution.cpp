#include "transfer/ProxyResolution.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
    return std::tolower(static_cast<unsigned char>(actual)) == expected;
  });
}

ResolvedProxy DetectedProxy(bool httpsLink, const SystemProxyDetector& detect) {
  ResolvedProxy proxy;
  if (!detect) return proxy;
  std::string host;
  uint32 port = 0;
  if (!detect(httpsLink ? "https" : "http", host, port)) return proxy;
  proxy.server = WithoutProxyScheme(host);
  proxy.port = port;
  proxy.found = !proxy.server.empty();
  if (!proxy.found) proxy.port = 0;
  return proxy;
}

ResolvedProxy ConfiguredProxy(const ProxySettings& settings) {
  ResolvedProxy proxy;
  if (settings.server.empty()) return proxy;
  proxy.found = true;
  proxy.server = settings.server;
  proxy.port = settings.port;
  if (!settings.userID.empty() || !settings.password.empty()) {
    proxy.credentials = settings.userID + ":" + settings.password;
  }
  return proxy;
}

}  // namespace

std::string WithoutProxyScheme(const std::string& host) {
  for (std::string_view prefix : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithIgnoringCase(host, prefix)) return host.substr(prefix.size());
  }
  return host;
}

ResolvedProxy ResolveProxyFromSettings(const std::optional<ProxySettings>& settings, bool httpsLink,
                                       const SystemProxyDetector& detect) {
  if (!settings) return {};
  if (settings->autoDetect) {
    ResolvedProxy detected = DetectedProxy(httpsLink, detect);
    if (detected.found) return detected;
  }
  return ConfiguredProxy(*settings);
}
