// The system's default proxy configuration, taken from the environment
// variables that command-line tools and libcurl honour.
//
// Thread safety: may be called from any thread. Reads the process
// environment, so it must not race with setenv/unsetenv.
#pragma once

#include <string>

#include "PMTypes.h"

namespace vcplatform {

inline constexpr uint32 kProxyAccessTypeNoProxy = 1;
inline constexpr uint32 kProxyAccessTypeNamedProxy = 3;

struct ProxyConfiguration {
  // kProxyAccessTypeNoProxy or kProxyAccessTypeNamedProxy.
  uint32 accessType = kProxyAccessTypeNoProxy;
  // Per-scheme named-proxy list, e.g. "http=proxy:3128;https=proxy:3129".
  // The http entry, when present, always comes first.
  std::u16string proxyList;
  // Hosts that bypass the proxy, separated by ";".
  std::u16string bypassList;
};

// Fills `out` from http_proxy/HTTP_PROXY, https_proxy/HTTPS_PROXY and
// no_proxy/NO_PROXY (the lower-case variable wins when both are set and
// non-empty; an empty variable counts as unset).
//
// Each proxy value may be "host:port", "scheme://host:port/" or
// "scheme://user:password@host:port"; the list keeps only host and port. The
// proxy URL's own scheme, user info and path are dropped, so credentials never
// leave this function. A proxy without a port keeps none ("http=host"); an
// IPv6 literal keeps its brackets and, without a port, gets a trailing ":" so
// that a reader looking for the last ":" still finds the whole address. A
// value that cannot be read (bad port, blank or ";" or "=" in the host) is
// treated as unset, and so is a value or a no_proxy entry that is not plain
// ASCII (host names reach proxies in their ASCII form). Readers find an entry
// by the first occurrence of its scheme word, so an http proxy host name that
// contains "https" is written in upper case (host names ignore case) to keep
// it from being taken for the https entry. Always returns true: reading the environment cannot fail.
VCHOST_API bool GetDefaultProxyConfiguration(ProxyConfiguration& out);

}  // namespace vcplatform
