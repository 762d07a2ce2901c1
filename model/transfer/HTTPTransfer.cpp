#include "transfer/HTTPTransfer.h"

#include "transfer/ProxyResolver.h"
#include "transfer/ProxySettings.h"
#include "config/TransferSettings.h"
#include "util/DetectSystemProxy.h"

namespace {

// The process's resolver: the session's properties and the system settings.
// Created on first use; destroyed when the plug-in is unloaded, which the
// host does only after every transfer of the session has finished.
ProxyResolver& ProcessProxyResolver() {
  static ProxyResolver resolver(
      [](bool httpsLink) {
        InterfacePtr<IVCProperties> properties = QuerySessionProperties();
        return ReadProxySettings(properties.get(), httpsLink);
      },
      DetectSystemProxy);
  return resolver;
}

}  // namespace

ResolvedProxy ResolveProxy(bool httpsLink) { return ProcessProxyResolver().Get(httpsLink); }

CURLcode ApplyTotalBound(CURL* handle, uint32 seconds) {
  if (handle == nullptr) return CURLE_FAILED_INIT;
  return curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(seconds));
}

CURLcode ApplyTransferSafety(CURL* handle, uint32 stallSeconds) {
  if (handle == nullptr) return CURLE_FAILED_INIT;
  CURLcode result = curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // libcurl would otherwise take a proxy from http_proxy and the like by
  // itself; the only proxy a transfer uses is the one resolved for its link
  // (which reads the environment only when auto-detection is on), set later.
  if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_PROXY, "");
  // URLs come from documents, stamps and server answers: only the web
  // protocols, so a file:// URL (or a redirect to one) never copies a local
  // file, and nothing else libcurl speaks is reachable through a link.
  if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kTransferProtocols);
  if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kTransferProtocols);
  if (result != CURLE_OK || stallSeconds == 0) return result;
  result = curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
  if (result != CURLE_OK) return result;
  return curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallSeconds));
}

CURLcode ApplyProxyOptions(CURL* handle, const std::string& server, uint32 port, const std::string& credentials) {
  if (handle == nullptr) return CURLE_FAILED_INIT;
  CURLcode result = curl_easy_setopt(handle, CURLOPT_PROXY, server.c_str());
  if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
  if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(port));
  if (result == CURLE_OK && !credentials.empty()) {
    result = curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, credentials.c_str());
    if (result == CURLE_OK) result = curl_easy_setopt(handle, CURLOPT_PROXYAUTH, kProxyAuthentication);
  }
  return result;
}
