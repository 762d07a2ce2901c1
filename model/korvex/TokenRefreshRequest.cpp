#include "korvex/TokenRefreshRequest.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "transfer/CredentialGate.h"
#include "transfer/CurlHandle.h"
#include "transfer/CurlOptionChain.h"
#include "transfer/HTTPTransfer.h"
#include "transfer/LogMasking.h"
#include "transfer/MemoryWriter.h"
#include "transfer/TransferResult.h"

namespace {

// Collects libcurl's informational text and the headers both ways; data
// chunks (which hold the form body and the answer) are left out.
// Past kLoggedTraceLimit bytes (a redirect chain of endless headers) the
// rest of the trace is left out.
int AppendTrace(CURL*, curl_infotype kind, char* data, size_t size, void* sessionText) {
  if (kind != CURLINFO_TEXT && kind != CURLINFO_HEADER_IN && kind != CURLINFO_HEADER_OUT) return 0;
  auto* text = static_cast<std::string*>(sessionText);
  if (text->size() >= kLoggedTraceLimit) return 0;
  try {
    text->append(data, std::min(size, kLoggedTraceLimit - text->size()));
  } catch (...) {
    // Without memory the trace stays as it is; the request goes on.
  }
  return 0;
}

// Text from curl_easy_escape belongs to libcurl's allocator and has to be released with curl_free.
struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};

bool AppendEncoded(CURL* handle, const std::string& value, std::string& body) {
  // An empty value counts as success and leaves the field as "name=". It must not reach
  // curl_easy_escape, which takes length 0 as a request to measure the text itself.
  if (value.empty()) return true;
  std::unique_ptr<char, CurlFree> encoded(curl_easy_escape(handle, value.data(), static_cast<int>(value.size())));
  if (!encoded) return false;
  body.append(encoded.get());
  return true;
}

// Redirects the grant follows, each only within the credential scope.
constexpr long kRefreshRedirects = 10;

// The grant's client credentials and refresh token travel in the request
// itself: it is sent, and redirected, only within the account's scope.
CredentialGate MakeRefreshGate(const RefreshRequest& request) {
  RequestCredentials credentials;
  credentials.inRequest = true;
  credentials.post = true;
  return CredentialGate(CredentialScope(request.accountURL), std::move(credentials), kRefreshRedirects);
}

void AppendProxyLines(const RefreshRequest& request, std::string& sessionText) {
  sessionText.append("\nProxy server: ").append(request.proxyServer).append("\n");
  sessionText.append("Proxy port: ").append(std::to_string(request.proxyPort)).append("\n");
  sessionText.append("Proxy credentials: ").append(MaskProxyCredentials(request.proxyCredentials)).append("\n");
}

}  // namespace

// Replaces whatever the body held; after a false return it holds just the part built so far.
bool BuildRefreshBody(CURL* handle, const RefreshRequest& request, std::string& body) {
  body = "grant_type=refresh_token&refresh_token=";
  if (!AppendEncoded(handle, request.refreshToken, body)) return false;
  body.append("&client_id=");
  if (!AppendEncoded(handle, request.clientID, body)) return false;
  body.append("&client_secret=");
  return AppendEncoded(handle, request.clientSecret, body);
}

bool PerformRefreshRequest(const RefreshRequest& request, RefreshExchange& exchange) {
  CurlHandle handle = MakeCurlHandle();
  if (!handle) return false;
  CURL* curl = handle.get();
  RefreshExchange result;
  result.url = request.tokenURL;
  CurlOptionChain chain(curl);
  chain.Run([&] { return ApplyTransferSafety(curl, request.stallSeconds); });
  if (!BuildRefreshBody(curl, request, result.body)) chain.Fail(CURLE_OUT_OF_MEMORY);

  chain.Set(CURLOPT_VERBOSE, 1L);
  chain.Set(CURLOPT_DEBUGDATA, static_cast<void*>(&result.sessionText));
  chain.Set(CURLOPT_DEBUGFUNCTION, &AppendTrace);
  chain.Set(CURLOPT_SSL_VERIFYPEER, request.verifyCertificate ? 1L : 0L);
  if (request.connectTimeout != 0) chain.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout));
  chain.Run([&] { return ApplyTotalBound(curl, request.totalSeconds); });
  if (!request.proxyServer.empty() || request.proxyPort != 0) {
    chain.Run([&] {
      return ApplyProxyOptions(curl, request.proxyServer, request.proxyPort, request.proxyCredentials);
    });
    AppendProxyLines(request, result.sessionText);
  }
  const std::string userPassword = request.clientID + ":" + request.clientSecret;
  chain.Set(CURLOPT_FAILONERROR, 1L);
  chain.Set(CURLOPT_URL, result.url.c_str());
  chain.Set(CURLOPT_USERPWD, userPassword.c_str());
  chain.Set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  result.sessionText.append("\nBase64 credentials: ").append(request.clientID).append(":").append(kLogMask).append("\n");
  chain.Set(CURLOPT_POST, 1L);
  chain.Set(CURLOPT_POSTFIELDS, result.body.c_str());
  CredentialGate gate = MakeRefreshGate(request);
  gate.Prepare(chain, result.url);
  BoundedText answer{&result.answer, kSmallAnswerLimit, curl};
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendToBoundedString);
  chain.Set(CURLOPT_WRITEDATA, static_cast<void*>(&answer));

  result.sessionText.append("\n***START HTTP SESSION LOG***\n");
  gate.Perform(chain, [&result] {
    result.answer.clear();
    return true;
  });
  result.result = chain.Result();
  result.status = EvaluateTransfer(curl, result.result, TransferReadings::kStatus).httpStatus;
  result.sessionText.append("***END HTTP SESSION LOG***\n");
  curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &result.connectTime);
  curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME, &result.totalTime);
  handle.reset();
  exchange = std::move(result);
  return true;
}
