// The proxy settings of one URL scheme as the connector properties hold them.
#pragma once

#include <optional>
#include <string>

#include "PMTypes.h"

class IVCProperties;

// A copy of the five proxy properties of one scheme; plain values, any thread.
struct ProxySettings {
  bool autoDetect = true;
  std::string server;
  uint32 port = 0;
  std::string userID;
  std::string password;
};

// The https (`httpsLink`) or http proxy settings of `properties`; nullopt
// when `properties` is null. Reads the properties object, which has no lock:
// call where it is not being written (it is written only during start-up
// and by script requests).
std::optional<ProxySettings> ReadProxySettings(const IVCProperties* properties, bool httpsLink);
