#include "transfer/StateRequests.h"

#include <chrono>
#include <utility>

#include "transfer/CredentialGate.h"
#include "transfer/CurlOptionChain.h"
#include "transfer/HTTPTransfer.h"
#include "transfer/MemoryWriter.h"
#include "transfer/StateSessionLog.h"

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

using SteadyTime = std::chrono::steady_clock::time_point;

// Progress function of a request with a deadline: aborts the transfer once
// the deadline (its data) has passed. libcurl calls it at least once a
// second while a transfer runs, also while nothing arrives.
int AbortPastDeadline(void* deadline, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return std::chrono::steady_clock::now() >= *static_cast<const SteadyTime*>(deadline) ? 1 : 0;
}

// The check's deadline on the handle (or none, which a reused handle must
// also be told); a deadline already past fails the chain, so nothing is sent.
void ApplyDeadline(CurlOptionChain& chain, const StateRequest& request) {
  if (!request.deadline) {
    chain.Set(CURLOPT_XFERINFOFUNCTION, static_cast<curl_xferinfo_callback>(nullptr));
    chain.Set(CURLOPT_NOPROGRESS, 1L);
    return;
  }
  if (std::chrono::steady_clock::now() >= *request.deadline) chain.Fail(CURLE_OPERATION_TIMEDOUT);
  chain.Set(CURLOPT_XFERINFOFUNCTION, &AbortPastDeadline);
  // The callback only reads the deadline; the request outlives the perform.
  chain.Set(CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(&*request.deadline)));
  chain.Set(CURLOPT_NOPROGRESS, 0L);
}

// After the perform: the handle no longer points at this request's targets
// and deadline, which end with it; a later request on the handle sets its
// own (a memory writer without a target fails its transfer).
void DetachTargets(CURL* handle) {
  if (handle == nullptr) return;
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, nullptr);
}

// Only the deadline's progress function aborts a state request.
CURLcode ResultCode(const CurlOptionChain& chain) {
  return chain.Result() == CURLE_ABORTED_BY_CALLBACK ? CURLE_OPERATION_TIMEDOUT : chain.Result();
}

TransferResult Finish(CurlOptionChain& chain, const StateRequest& request, const CredentialGate& gate,
                      const std::string& answer) {
  TransferResult result = EvaluateTransfer(chain.Handle(), ResultCode(chain), TransferReadings::kStatusAndTime);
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
  const std::size_t start = body.size();
  BoundedText target{&body, start + request.answerLimit, handle};
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendToBoundedString);
  chain.Set(CURLOPT_WRITEDATA, &target);
  ApplyDeadline(chain, request);
  gate.Perform(chain, [&body, start] {
    body.resize(start);
    return true;
  });
  gate.Release(handle);
  DetachTargets(handle);
  const TransferResult result = Finish(chain, request, gate, body);
  if (result.code == CURLE_WRITE_ERROR) ReleaseRefusedAnswer(body);
  return result;
}

TransferResult PerformHeaderStateRequest(CURL* handle, const StateRequest& request, std::string& headers) {
  CurlOptionChain chain(handle);
  chain.Run([&] { return ApplyTransferSafety(handle, request.stallTimeout); });
  ApplyCertificateCheck(chain, request);
  chain.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout));
  chain.Set(CURLOPT_URL, request.url.c_str());
  chain.Set(CURLOPT_NOBODY, 1L);
  chain.Set(CURLOPT_WRITEFUNCTION, nullptr);
  BoundedText target{&headers, headers.size() + request.answerLimit};
  chain.Set(CURLOPT_HEADERFUNCTION, &AppendToBoundedString);
  chain.Set(CURLOPT_HEADERDATA, &target);
  chain.Set(CURLOPT_FILETIME, 1L);
  ApplyProxy(chain, request);
  chain.Set(CURLOPT_FAILONERROR, 1L);
  ApplyDeadline(chain, request);
  // No credentials; through the gate all the same, so every request kind
  // takes the same path. Redirects are the caller's.
  CredentialGate gate(CredentialScope(request.accountURL), RequestCredentials{}, kRedirectsLeftToCaller);
  gate.Prepare(chain, request.url);
  gate.Perform(chain, {});
  gate.Release(handle);
  DetachTargets(handle);
  return Finish(chain, request, gate, headers);
}
