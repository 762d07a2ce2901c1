// The once-per-process proxy resolution of the two URL schemes.
#pragma once

#include <boost/thread/once.hpp>

#include <functional>
#include <optional>

#include "transfer/HTTPTransfer.h"
#include "transfer/ProxyResolution.h"
#include "transfer/ProxySettings.h"

// Resolves the proxy of http links and of https links each at most once, on
// first use, under a once-only guard per scheme; later calls return the
// value found then, so later changes of the settings take effect only in a
// new resolver (the process keeps one, see ResolveProxy).
//
// Thread-safe: Get may be called from any number of threads at once; the
// first caller of a scheme runs the resolution, the others wait for it and
// all see the finished value. The settings source runs on that first
// caller's thread.
class ProxyResolver {
 public:
  using SettingsSource = std::function<std::optional<ProxySettings>(bool httpsLink)>;

  ProxyResolver(SettingsSource settings, SystemProxyDetector detect);
  ProxyResolver(const ProxyResolver&) = delete;
  ProxyResolver& operator=(const ProxyResolver&) = delete;

  ResolvedProxy Get(bool httpsLink);

 private:
  struct Scheme {
    boost::once_flag once = BOOST_ONCE_INIT;
    ResolvedProxy proxy;  // written once inside `once`, read only after it
  };

  void Resolve(bool httpsLink, Scheme& scheme);

  SettingsSource settings_;
  SystemProxyDetector detect_;
  Scheme http_;
  Scheme https_;
};
