#include "links/StateCheckRequest.h"

#include "transfer/CredentialScope.h"

StateDeadline CheckDeadline(uint32 stateTimeoutSeconds) {
  // Zero means no deadline at all, not one that has already passed.
  if (stateTimeoutSeconds == 0) return std::nullopt;
  // A fixed point on the steady clock: requests that share it share the time that is left, and
  // setting the system clock does not move it.
  return std::chrono::steady_clock::now() + std::chrono::seconds(stateTimeoutSeconds);
}

StateRequest MakeStateRequest(const HTTPLinkResourceStatePacket& packet, const std::string& url,
                              const StateDeadline& deadline) {
  StateRequest request;
  request.httpsLink = packet.isHTTPS;
  request.verifyCertificate = packet.verifyCertificate;
  request.connectTimeout = packet.connectTimeout;
  request.stallTimeout = packet.stallTimeout;
  request.proxyServer = packet.proxyServer;
  request.proxyPort = packet.proxyPort;
  request.proxyCredentials = packet.proxyCredentials;
  request.url = url;
  request.accountURL = packet.accountURL;
  request.log = packet.logState;
  request.resourceURIText = packet.resourceURIText;
  request.deadline = deadline;
  return request;
}

bool GoesToService(const HTTPLinkResourceStatePacket& packet, const std::string& url) {
  return CredentialScope(packet.accountURL).Admits(url);
}
