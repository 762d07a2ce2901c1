/*
 * Holds the connector's settings in memory for the session. Each setter overwrites its member or
 * members and each getter hands back a copy, so a caller that keeps a value does not see later
 * changes. Values are stored as given, except the link status interval, which is forced into a
 * range. The user ID and password can be set together or one at a time, and both ways write the
 * same two strings. The HTTP and HTTPS proxy settings are separate sets; changing one leaves the
 * other alone.
 */
#include "VCProperties.h"

#include <utility>

#include "PlugIn.h"
#include "config/PropertiesFile.h"
#include "util/ServiceAddresses.h"

namespace {

// Marks the text so that the host shows it as it is instead of looking it up as a key in its
// string tables.
PMString NotTranslatable(const char* utf8) {
  PMString text(utf8);
  text.SetTranslatable(kFalse);
  return text;
}

}  // namespace

// Members not named here start from the initialisers in the class. The report gets its path at
// once, so GetFileReport can name the properties file even before a report has been stored.
VCProperties::VCProperties(IPMUnknown* boss)
    : CPMUnknown<IVCProperties>(boss),
      connectorURL_(NotTranslatable(kDefaultConnectorURL)),
      connectorMenu_(NotTranslatable("Connector")) {
  fileReport_.path = PropertiesFilePath();
}

void VCProperties::SetConnectorURL(PMString url) { connectorURL_ = std::move(url); }
PMString VCProperties::GetConnectorURL() const { return connectorURL_; }
void VCProperties::SetConnectorMenu(PMString menu) { connectorMenu_ = std::move(menu); }
PMString VCProperties::GetConnectorMenu() const { return connectorMenu_; }
void VCProperties::SetHTMLLinking(bool enabled) { htmlLinking_ = enabled; }
bool VCProperties::GetHTMLLinking() const { return htmlLinking_; }
void VCProperties::SetConnectTimeout(uint32 seconds) { connectTimeout_ = seconds; }
uint32 VCProperties::GetConnectTimeout() const { return connectTimeout_; }
void VCProperties::SetTransferTimeout(uint32 seconds) { transferTimeout_ = seconds; }
uint32 VCProperties::GetTransferTimeout() const { return transferTimeout_; }

// Both bounds are allowed values: 0 becomes 3, 60 stays 60 and 1000 becomes 300. Zero therefore
// does not switch the checks off.
void VCProperties::SetLinkStatusInterval(uint32 seconds) {
  if (seconds < kMinimumLinkStatusInterval) seconds = kMinimumLinkStatusInterval;
  if (seconds > kMaximumLinkStatusInterval) seconds = kMaximumLinkStatusInterval;
  linkStatusInterval_ = seconds;
}
uint32 VCProperties::GetLinkStatusInterval() const { return linkStatusInterval_; }

// Replaces both values, even with empty strings; use SetUID or SetPW to keep the other one.
void VCProperties::SetCredentials(const std::string& userID, const std::string& password) {
  userID_ = userID;
  password_ = password;
}
// The colon is present even when both parts are empty, so the result is never an empty string.
// Test with HasCredentials instead.
std::string VCProperties::GetCredentials() const { return userID_ + ":" + password_; }
// One non-empty part is enough: a user ID without a password counts as credentials.
bool VCProperties::HasCredentials() const { return !userID_.empty() || !password_.empty(); }
void VCProperties::SetUID(const std::string& userID) { userID_ = userID; }
std::string VCProperties::GetUID() const { return userID_; }
void VCProperties::SetPW(const std::string& password) { password_ = password; }
std::string VCProperties::GetPW() const { return password_; }

IDFile VCProperties::GetCacheDir() const { return cacheDir_; }
void VCProperties::SetCacheDir(const IDFile& folder) { cacheDir_ = folder; }
uint32 VCProperties::GetCacheLimit() const { return cacheLimit_; }
// Counted in megabytes, whereas IHTTPLinkResourceCache::GetLimit reports bytes.
void VCProperties::SetCacheLimit(uint32 megabytes) { cacheLimit_ = megabytes; }

// Looks at the server name alone. A port or user ID without a server gives false, and so does
// automatic detection by itself.
bool VCProperties::HasHTTPProxyServer() const { return !httpProxyServer_.empty(); }
void VCProperties::SetHTTPProxyAutoDetect(bool enabled) { httpProxyAutoDetect_ = enabled; }
bool VCProperties::GetHTTPProxyAutoDetect() const { return httpProxyAutoDetect_; }
void VCProperties::SetHTTPProxyServer(const std::string& server) { httpProxyServer_ = server; }
std::string VCProperties::GetHTTPProxyServer() const { return httpProxyServer_; }
void VCProperties::SetHTTPProxyPort(uint32 port) { httpProxyPort_ = port; }
uint32 VCProperties::GetHTTPProxyPort() const { return httpProxyPort_; }
void VCProperties::SetHTTPProxyID(const std::string& userID) { httpProxyID_ = userID; }
std::string VCProperties::GetHTTPProxyID() const { return httpProxyID_; }
void VCProperties::SetHTTPProxyPW(const std::string& password) { httpProxyPW_ = password; }
std::string VCProperties::GetHTTPProxyPW() const { return httpProxyPW_; }

bool VCProperties::HasHTTPSProxyServer() const { return !httpsProxyServer_.empty(); }
void VCProperties::SetHTTPSProxyAutoDetect(bool enabled) { httpsProxyAutoDetect_ = enabled; }
bool VCProperties::GetHTTPSProxyAutoDetect() const { return httpsProxyAutoDetect_; }
void VCProperties::SetVerifySSLCertificate(bool enabled) { verifySSLCertificate_ = enabled; }
bool VCProperties::GetVerifySSLCertificate() const { return verifySSLCertificate_; }
void VCProperties::SetHTTPSProxyServer(const std::string& server) { httpsProxyServer_ = server; }
std::string VCProperties::GetHTTPSProxyServer() const { return httpsProxyServer_; }
void VCProperties::SetHTTPSProxyPort(uint32 port) { httpsProxyPort_ = port; }
uint32 VCProperties::GetHTTPSProxyPort() const { return httpsProxyPort_; }
void VCProperties::SetHTTPSProxyID(const std::string& userID) { httpsProxyID_ = userID; }
std::string VCProperties::GetHTTPSProxyID() const { return httpsProxyID_; }
void VCProperties::SetHTTPSProxyPW(const std::string& password) { httpsProxyPW_ = password; }
std::string VCProperties::GetHTTPSProxyPW() const { return httpsProxyPW_; }
void VCProperties::SetStallTimeout(uint32 seconds) { stallTimeout_ = seconds; }
uint32 VCProperties::GetStallTimeout() const { return stallTimeout_; }
void VCProperties::SetStateTimeout(uint32 seconds) { stateTimeout_ = seconds; }
uint32 VCProperties::GetStateTimeout() const { return stateTimeout_; }
PropertiesFileReport VCProperties::GetFileReport() const { return fileReport_; }
// Replaces the whole report, including the path the constructor filled in, so the caller must pass
// a complete one.
void VCProperties::SetFileReport(const PropertiesFileReport& report) { fileReport_ = report; }

// Binds the class to its implementation ID, 0x164D00 + 0x1E = 0x164D1E, by which the host creates
// it.
CREATE_PMINTERFACE(VCProperties, kVCPropertiesImpl);
