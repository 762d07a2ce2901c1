// How the proxy of one URL scheme is chosen from its settings and the
// system's proxy configuration. Pure functions: any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "PMTypes.h"
#include "transfer/HTTPTransfer.h"
#include "transfer/ProxySettings.h"

// Asks the system for the proxy of a scheme word ("http" or "https"); true
// with a non-empty host when one is configured. DetectSystemProxy has this shape.
using SystemProxyDetector = std::function<bool(const std::string& schemeWord, std::string& host, uint32& port)>;

// The resolved proxy of one scheme:
// - no settings (no properties object): nothing found;
// - auto-detect on and the system names a proxy: that proxy, with its scheme
//   prefix removed (it is reached over plain HTTP) and without credentials,
//   whatever the settings' id and password;
// - otherwise a non-empty configured server with its port, and credentials
//   "id:password" when either of the two is non-empty;
// - otherwise nothing found.
ResolvedProxy ResolveProxyFromSettings(const std::optional<ProxySettings>& settings, bool httpsLink,
                                       const SystemProxyDetector& detect);

// `host` without a leading "http://" or "https://" (any letter case): the
// system's proxy list names plain HTTP proxies even where an entry begins
// with the scheme word of the requests it serves.
std::string WithoutProxyScheme(const std::string& host);
