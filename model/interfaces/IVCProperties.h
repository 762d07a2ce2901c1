// The connector properties: installation-wide settings on the session.
#pragma once

#include <string>

#include "IDFile.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "PropertiesFileReport.h"
#include "VarnelConnectorID.h"

// Written during start-up and by script requests on the main thread; read
// elsewhere. Getters return copies. Byte strings are held as they came.
class IVCProperties : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IVCPROPERTIES;

  virtual void SetConnectorURL(PMString url) = 0;
  virtual PMString GetConnectorURL() const = 0;
  virtual void SetConnectorMenu(PMString menu) = 0;
  virtual PMString GetConnectorMenu() const = 0;
  virtual void SetHTMLLinking(bool enabled) = 0;
  virtual bool GetHTMLLinking() const = 0;
  virtual void SetConnectTimeout(uint32 seconds) = 0;
  virtual uint32 GetConnectTimeout() const = 0;
  virtual void SetTransferTimeout(uint32 seconds) = 0;
  virtual uint32 GetTransferTimeout() const = 0;
  // Stores 3 for 0..2 and 300 for anything above 300.
  virtual void SetLinkStatusInterval(uint32 seconds) = 0;
  virtual uint32 GetLinkStatusInterval() const = 0;
  virtual void SetCredentials(const std::string& userID, const std::string& password) = 0;
  // User id, ":", password.
  virtual std::string GetCredentials() const = 0;
  // True when the user id or the password is non-empty.
  virtual bool HasCredentials() const = 0;
  virtual void SetUID(const std::string& userID) = 0;
  virtual std::string GetUID() const = 0;
  virtual void SetPW(const std::string& password) = 0;
  virtual std::string GetPW() const = 0;
  // Empty when none was set.
  virtual IDFile GetCacheDir() const = 0;
  virtual void SetCacheDir(const IDFile& folder) = 0;
  // Megabytes; 0 means no limit.
  virtual uint32 GetCacheLimit() const = 0;
  virtual void SetCacheLimit(uint32 megabytes) = 0;
  virtual bool HasHTTPProxyServer() const = 0;
  virtual void SetHTTPProxyAutoDetect(bool enabled) = 0;
  virtual bool GetHTTPProxyAutoDetect() const = 0;
  virtual void SetHTTPProxyServer(const std::string& server) = 0;
  virtual std::string GetHTTPProxyServer() const = 0;
  virtual void SetHTTPProxyPort(uint32 port) = 0;
  virtual uint32 GetHTTPProxyPort() const = 0;
  virtual void SetHTTPProxyID(const std::string& userID) = 0;
  virtual std::string GetHTTPProxyID() const = 0;
  virtual void SetHTTPProxyPW(const std::string& password) = 0;
  virtual std::string GetHTTPProxyPW() const = 0;
  virtual bool HasHTTPSProxyServer() const = 0;
  virtual void SetHTTPSProxyAutoDetect(bool enabled) = 0;
  virtual bool GetHTTPSProxyAutoDetect() const = 0;
  virtual void SetVerifySSLCertificate(bool enabled) = 0;
  virtual bool GetVerifySSLCertificate() const = 0;
  virtual void SetHTTPSProxyServer(const std::string& server) = 0;
  virtual std::string GetHTTPSProxyServer() const = 0;
  virtual void SetHTTPSProxyPort(uint32 port) = 0;
  virtual uint32 GetHTTPSProxyPort() const = 0;
  virtual void SetHTTPSProxyID(const std::string& userID) = 0;
  virtual std::string GetHTTPSProxyID() const = 0;
  virtual void SetHTTPSProxyPW(const std::string& password) = 0;
  virtual std::string GetHTTPSProxyPW() const = 0;

  // Seconds without a received byte after which a transfer that has no
  // time-out of its own is abandoned; 0 means no bound. Default 60, key
  // "vc.stall_timeout".
  virtual void SetStallTimeout(uint32 seconds) = 0;
  virtual uint32 GetStallTimeout() const = 0;

  // Seconds a link state check may take in all, its requests together
  // (state requests have no transfer time-out of their own, and a server
  // that sends a byte now and then passes the stall bound); 0 means no
  // bound. Default 120, key "vc.state_timeout".
  virtual void SetStateTimeout(uint32 seconds) = 0;
  virtual uint32 GetStateTimeout() const = 0;

  // What the start-up read of the properties file found (see
  // PropertiesFileReport); before that read, or without it, the state is
  // kNotFound with the path where the file is looked for. Set by the reader.
  virtual PropertiesFileReport GetFileReport() const = 0;
  virtual void SetFileReport(const PropertiesFileReport& report) = 0;
};
