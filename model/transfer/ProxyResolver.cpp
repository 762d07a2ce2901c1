#include "transfer/ProxyResolver.h"

#include <utility>

ProxyResolver::ProxyResolver(SettingsSource settings, SystemProxyDetector detect)
    : settings_(std::move(settings)), detect_(std::move(detect)) {}

ResolvedProxy ProxyResolver::Get(bool httpsLink) {
  Scheme& scheme = httpsLink ? https_ : http_;
  boost::call_once(scheme.once, [this, httpsLink, &scheme] { Resolve(httpsLink, scheme); });
  return scheme.proxy;
}

void ProxyResolver::Resolve(bool httpsLink, Scheme& scheme) {
  // A failure (an allocation, say) counts as no proxy; nothing may escape
  // towards the host call that asked for the transfer.
  try {
    const std::optional<ProxySettings> settings = settings_ ? settings_(httpsLink) : std::nullopt;
    scheme.proxy = ResolveProxyFromSettings(settings, httpsLink, detect_);
  } catch (...) {
    scheme.proxy = ResolvedProxy{};
  }
}
