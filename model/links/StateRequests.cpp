#include "links/StateRequests.h"

#include "links/CurlHeaderList.h"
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

TransferResult Finish(CurlOptionChain& chain, const StateRequest& request, const std::string& answer) {
  const TransferResult result = EvaluateTransfer(chain.Handle(), chain.Result(), true, true);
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
  chain.Set(CURLOPT_FOLLOWLOCATION, 1L);
  chain.Set(CURLOPT_MAXREDIRS, 1L);
  chain.Set(CURLOPT_FAILONERROR, 1L);
  chain.Set(CURLOPT_URL, request.url.c_str());
  CurlHeaderList headers;
  if (chain.Good()) {
    headers = MakeBearerHeaderList(currentToken ? currentToken() : std::string());
    if (!headers) chain.Fail(CURLE_OUT_OF_MEMORY);
  }
  chain.Set(CURLOPT_HTTPHEADER, headers.get());
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendToString);
  chain.Set(CURLOPT_WRITEDATA, &body);
  chain.Run([&] { return curl_easy_perform(handle); });
  if (handle != nullptr && headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  headers.reset();
  return Finish(chain, request, body);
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
  chain.Run([&] { return curl_easy_perform(handle); });
  return Finish(chain, request, headers);
}
