// A VCProperties object on a boss of its own, outside any host session, for
// the tests of the properties reader.
#pragma once

#include <memory>
#include <string>

#include "config/VCProperties.h"

namespace vctest {

// Stands in for the session boss: carries nothing and counts nothing.
class StandaloneBoss : public IPMUnknown {
 public:
  IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
  void AddRef() const override {}
  void Release() const override {}
};

// The properties and the boss they live on; the boss outlives them.
struct StandaloneProperties {
  StandaloneBoss boss;
  VCProperties properties{&boss};
};

// Each value as text, for comparisons in tables.
inline std::string Describe(const IVCProperties& p, const std::string& key) {
  if (key == "vc.connector_url") return p.GetConnectorURL().GetUTF8String();
  if (key == "vc.connector_menu") return p.GetConnectorMenu().GetUTF8String();
  if (key == "vc.html_linking") return p.GetHTMLLinking() ? "true" : "false";
  if (key == "vc.connect_timeout") return std::to_string(p.GetConnectTimeout());
  if (key == "vc.transfer_timeout") return std::to_string(p.GetTransferTimeout());
  if (key == "vc.link_status_interval") return std::to_string(p.GetLinkStatusInterval());
  if (key == "vc.uid") return p.GetUID();
  if (key == "vc.pw") return p.GetPW();
  if (key == "vc.cache_dir") return p.GetCacheDir().GetPath();
  if (key == "vc.cache_limit") return std::to_string(p.GetCacheLimit());
  if (key == "vc.http.proxy_auto_detect") return p.GetHTTPProxyAutoDetect() ? "true" : "false";
  if (key == "vc.http.proxy_server") return p.GetHTTPProxyServer();
  if (key == "vc.http.proxy_port") return std::to_string(p.GetHTTPProxyPort());
  if (key == "vc.http.proxy_id") return p.GetHTTPProxyID();
  if (key == "vc.http.proxy_pw") return p.GetHTTPProxyPW();
  if (key == "vc.https.proxy_auto_detect") return p.GetHTTPSProxyAutoDetect() ? "true" : "false";
  if (key == "vc.https.verify_ssl_certificate") return p.GetVerifySSLCertificate() ? "true" : "false";
  if (key == "vc.https.proxy_server") return p.GetHTTPSProxyServer();
  if (key == "vc.https.proxy_port") return std::to_string(p.GetHTTPSProxyPort());
  if (key == "vc.https.proxy_id") return p.GetHTTPSProxyID();
  if (key == "vc.https.proxy_pw") return p.GetHTTPSProxyPW();
  if (key == "vc.stall_timeout") return std::to_string(p.GetStallTimeout());
  if (key == "vc.state_timeout") return std::to_string(p.GetStateTimeout());
  return "<unknown key " + key + ">";
}

}  // namespace vctest
