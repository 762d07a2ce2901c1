#include "links/StateRequests.h"

#include <utility>

#include "links/CredentialGate.h"
#include "links/CurlOptionChain.h"
#include "links/HTTPTransfer.h"
#include "links/MemoryWriter.h"
#include "links/StateSessionLog.h"

namespace {

void ApplyCertificateCheck(CurlOptionChain& chain, const StateRequest& request) {
  if (request.httpsLink) chain.Set(CURLOPT_SSL_VERIFYPEER, request.verifyCertificate ? 1L : 0L);
}

void ApplyProxy(CurlOptionChain& chain, const StateRequest& request) {
  if (request.proxyServer.empty() && request.proxyPort == 0) return;
  chain.Run([&] {
    return ApplyProxyOptions(chain.Handle(), request.proxyServer, request.proxyPort, request.proxyCredentials);
  });
}

// Redirects a JSON state request follows: at most one.
constexpr long kJSONStateRedirects = 1;

// The bearer header with the token `currentToken` yields now, sent even when
// the token is empty; nothing (and no token asked for) for a URL outside the
// scope.
RequestCredentials JSONStateCredentials(const CredentialScope& scope, const StateRequest& request,
                                        const TokenSource& currentToken) {
  RequestCredentials credentials;
  if (!scope.Admits(request.url)) return credentials;
  credentials.headers.push_back(BearerHeaderLine(currentToken ? currentToken() : std::string()));
  return credentials;
}

TransferResult Finish(CurlOptionChain& chain, const StateRequest& request, const CredentialGate& gate,
                      const std::string& answer) {
  TransferResult result = EvaluateTransfer(chain.Handle(), chain.Result(), true, true);
  result.credentialsSent = gate.CredentialsSent();
  if (request.log) WriteStateLogRecord(request, result, answer);
  return result;
}

}  // namespace

TransferResult PerformJSONStateRequest(CURL* handle, const StateRequest& request, const TokenSource& currentToken,
                                       std::string& body) {
  CurlOptionChain chain(handle);
  chain.Run([&] { return ApplyTransferSafety(handle, request.stallTimeout); });
  ApplyCertificateCheck(chain, request);
  chain.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout));
  ApplyProxy(chain, request);
  chain.Set(CURLOPT_FAILONERROR, 1L);
  chain.Set(CURLOPT_URL, request.url.c_str());
  const CredentialScope scope(request.accountURL);
  RequestCredentials credentials;
  if (chain.Good()) credentials = JSONStateCredentials(scope, request, currentToken);
  CredentialGate gate(scope, std::move(credentials), kJSONStateRedirects);
  gate.Prepare(chain, request.url);
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendToString);
  chain.Set(CURLOPT_WRITEDATA, &body);
  const std::size_t start = body.size();
  gate.Perform(chain, [&body, start] {
    body.resize(start);
    return true;
  });
  gate.Release(handle);
  return Finish(chain, request, gate, body);
}

TransferResult PerformHeaderStateRequest(CURL* handle, const StateRequest& request, std::string& headers) {
  CurlOptionChain chain(handle);
  chain.Run([&] { return ApplyTransferSafety(handle, request.stallTimeout); });
  ApplyCertificateCheck(chain, request);
  chain.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout));
  chain.Set(CURLOPT_URL, request.url.c_str());
  chain.Set(CURLOPT_NOBODY, 1L);
  chain.Set(CURLOPT_WRITEFUNCTION, nullptr);
  chain.Set(CURLOPT_HEADERFUNCTION, &AppendToString);
  chain.Set(CURLOPT_HEADERDATA, &headers);
  chain.Set(CURLOPT_FILETIME, 1L);
  ApplyProxy(chain, request);
  chain.Set(CURLOPT_FAILONERROR, 1L);
  // No credentials; through the gate all the same, so every request kind
  // takes the same path. Redirects are the caller's.
  CredentialGate gate(CredentialScope(request.accountURL), RequestCredentials{}, kRedirectsLeftToCaller);
  gate.Prepare(chain, request.url);
  gate.Perform(chain, {});
  gate.Release(handle);
  return Finish(chain, request, gate, headers);
}
