// vchost properties: the connector properties in force.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "JSONOutput.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"

namespace vchost_app {
namespace {

// Secrets are shown only as set or not set, never in the clear.
std::string Masked(const std::string& secret) { return secret.empty() ? "" : "********"; }

nlohmann::json PropertiesAsJSON(const IVCProperties& properties) {
  return {
      {"vc.connector_url", properties.GetConnectorURL().GetUTF8String()},
      {"vc.connector_menu", properties.GetConnectorMenu().GetUTF8String()},
      {"vc.html_linking", properties.GetHTMLLinking()},
      {"vc.connect_timeout", properties.GetConnectTimeout()},
      {"vc.transfer_timeout", properties.GetTransferTimeout()},
      {"vc.link_status_interval", properties.GetLinkStatusInterval()},
      {"vc.uid", properties.GetUID()},
      {"vc.pw", Masked(properties.GetPW())},
      {"vc.cache_dir", properties.GetCacheDir().GetPath()},
      {"vc.cache_limit", properties.GetCacheLimit()},
      {"vc.http.proxy_auto_detect", properties.GetHTTPProxyAutoDetect()},
      {"vc.http.proxy_server", properties.GetHTTPProxyServer()},
      {"vc.http.proxy_port", properties.GetHTTPProxyPort()},
      {"vc.http.proxy_id", properties.GetHTTPProxyID()},
      {"vc.http.proxy_pw", Masked(properties.GetHTTPProxyPW())},
      {"vc.https.proxy_auto_detect", properties.GetHTTPSProxyAutoDetect()},
      {"vc.https.verify_ssl_certificate", properties.GetVerifySSLCertificate()},
      {"vc.https.proxy_server", properties.GetHTTPSProxyServer()},
      {"vc.https.proxy_port", properties.GetHTTPSProxyPort()},
      {"vc.https.proxy_id", properties.GetHTTPSProxyID()},
      {"vc.https.proxy_pw", Masked(properties.GetHTTPSProxyPW())},
      {"vc.stall_timeout", properties.GetStallTimeout()},
      {"vc.state_timeout", properties.GetStateTimeout()},
  };
}

}  // namespace

int RunPropertiesCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  if (!args.words.empty()) {
    ReportError("usage", "properties takes no arguments");
    return 2;
  }
  InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
  if (!properties) {
    ReportError("properties", "the VarnelConnector plug-in is not loaded");
    return 1;
  }
  nlohmann::json out = PropertiesAsJSON(*properties);
  out["credentials_present"] = properties->HasCredentials();
  const PropertiesFileReport file = properties->GetFileReport();
  if (file.state == PropertiesFileReport::State::kRead) {
    out["properties_file"] = file.path;
  } else {
    out["properties_file"] = nullptr;
  }
  if (json) {
    PrintJSON(out);
    return 0;
  }
  for (const auto& [key, value] : out.items()) std::printf("%s=%s\n", key.c_str(), PlainText(value).c_str());
  return 0;
}

}  // namespace vchost_app
