#include "transfer/ProxySettings.h"

#include "IVCProperties.h"

std::optional<ProxySettings> ReadProxySettings(const IVCProperties* properties, bool httpsLink) {
  if (properties == nullptr) return std::nullopt;
  ProxySettings settings;
  if (httpsLink) {
    settings.autoDetect = properties->GetHTTPSProxyAutoDetect();
    settings.server = properties->GetHTTPSProxyServer();
    settings.port = properties->GetHTTPSProxyPort();
    settings.userID = properties->GetHTTPSProxyID();
    settings.password = properties->GetHTTPSProxyPW();
    return settings;
  }
  settings.autoDetect = properties->GetHTTPProxyAutoDetect();
  settings.server = properties->GetHTTPProxyServer();
  settings.port = properties->GetHTTPProxyPort();
  settings.userID = properties->GetHTTPProxyID();
  settings.password = properties->GetHTTPProxyPW();
  return settings;
}
