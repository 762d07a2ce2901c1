// The connector properties object on the session.
#pragma once

#include <string>

#include "CPMUnknown.h"
#include "IVCProperties.h"
#include "config/TransferSettings.h"

// Starts with the built-in defaults; the start-up service overwrites them from
// the properties file, scripts may change them later. Owns all its strings
// and the file reference; getters return copies. No lock of its own: written
// on the main thread during start-up and by script requests, read elsewhere.
class VCProperties : public CPMUnknown<IVCProperties> {
 public:
  explicit VCProperties(IPMUnknown* boss);

  void SetConnectorURL(PMString url) override;
  PMString GetConnectorURL() const override;
  void SetConnectorMenu(PMString menu) override;
  PMString GetConnectorMenu() const override;
  void SetHTMLLinking(bool enabled) override;
  bool GetHTMLLinking() const override;
  void SetConnectTimeout(uint32 seconds) override;
  uint32 GetConnectTimeout() const override;
  void SetTransferTimeout(uint32 seconds) override;
  uint32 GetTransferTimeout() const override;
  void SetLinkStatusInterval(uint32 seconds) override;
  uint32 GetLinkStatusInterval() const override;
  void SetCredentials(const std::string& userID, const std::string& password) override;
  std::string GetCredentials() const override;
  bool HasCredentials() const override;
  void SetUID(const std::string& userID) override;
  std::string GetUID() const override;
  void SetPW(const std::string& password) override;
  std::string GetPW() const override;
  IDFile GetCacheDir() const override;
  void SetCacheDir(const IDFile& folder) override;
  uint32 GetCacheLimit() const override;
  void SetCacheLimit(uint32 megabytes) override;
  bool HasHTTPProxyServer() const override;
  void SetHTTPProxyAutoDetect(bool enabled) override;
  bool GetHTTPProxyAutoDetect() const override;
  void SetHTTPProxyServer(const std::string& server) override;
  std::string GetHTTPProxyServer() const override;
  void SetHTTPProxyPort(uint32 port) override;
  uint32 GetHTTPProxyPort() const override;
  void SetHTTPProxyID(const std::string& userID) override;
  std::string GetHTTPProxyID() const override;
  void SetHTTPProxyPW(const std::string& password) override;
  std::string GetHTTPProxyPW() const override;
  bool HasHTTPSProxyServer() const override;
  void SetHTTPSProxyAutoDetect(bool enabled) override;
  bool GetHTTPSProxyAutoDetect() const override;
  // ReadTransferSettings copies this value when a transfer is prepared, so a later change reaches
  // only settings read afterwards.
  void SetVerifySSLCertificate(bool enabled) override;
  bool GetVerifySSLCertificate() const override;
  void SetHTTPSProxyServer(const std::string& server) override;
  std::string GetHTTPSProxyServer() const override;
  void SetHTTPSProxyPort(uint32 port) override;
  uint32 GetHTTPSProxyPort() const override;
  void SetHTTPSProxyID(const std::string& userID) override;
  std::string GetHTTPSProxyID() const override;
  void SetHTTPSProxyPW(const std::string& password) override;
  std::string GetHTTPSProxyPW() const override;
  void SetStallTimeout(uint32 seconds) override;
  uint32 GetStallTimeout() const override;
  void SetStateTimeout(uint32 seconds) override;
  uint32 GetStateTimeout() const override;
  PropertiesFileReport GetFileReport() const override;
  void SetFileReport(const PropertiesFileReport& report) override;

  // Bounds in seconds for the link status interval. The initial 60 lies between them, and a
  // changed default has to stay there too.
  static constexpr uint32 kMinimumLinkStatusInterval = 3;
  static constexpr uint32 kMaximumLinkStatusInterval = 300;

 private:
  PMString connectorURL_;
  PMString connectorMenu_;
  bool htmlLinking_ = true;
  // Differs from TransferSettings, whose own default is 0: an untouched properties object gives a
  // 120-second connect time-out, a missing one gives none.
  uint32 connectTimeout_ = 120;
  uint32 transferTimeout_ = 0;
  uint32 linkStatusInterval_ = 60;
  // Not empty at the start, unlike the password, so a non-empty user ID alone does not show that
  // one was configured.
  std::string userID_ = "user";
  std::string password_;
  IDFile cacheDir_;
  // Megabytes, while the cache reports its limit in bytes; 0 means no limit. Widen to 64 bits
  // before converting: 4096 MB is 4294967296 bytes, one more than a uint32 holds.
  uint32 cacheLimit_ = 0;
  // The HTTP and HTTPS proxy values are held apart, so each scheme has to be configured on its
  // own. Start-up resolves both proxies after the file is read.
  bool httpProxyAutoDetect_ = true;
  std::string httpProxyServer_;
  // The type is wider than a port number: 70000 fits the field although ports end at 65535.
  uint32 httpProxyPort_ = 0;
  std::string httpProxyID_;
  std::string httpProxyPW_;
  bool httpsProxyAutoDetect_ = true;
  // Matches the default in TransferSettings, so certificates are verified whether the properties
  // object is untouched or missing.
  bool verifySSLCertificate_ = true;
  std::string httpsProxyServer_;
  uint32 httpsProxyPort_ = 0;
  std::string httpsProxyID_;
  std::string httpsProxyPW_;
  // Both bounds share their constants with TransferSettings, so an untouched object and a missing
  // one give the same 60 and 120 seconds. A literal here could drift from that.
  uint32 stallTimeout_ = kDefaultStallTimeout;
  uint32 stateTimeout_ = kDefaultStateTimeout;
  // Describes the reading of the properties file, so it does not tell what a script has set since.
  PropertiesFileReport fileReport_;
};
