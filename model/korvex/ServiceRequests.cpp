#include "korvex/ServiceRequests.h"

#include <cctype>
#include <utility>

#include "korvex/TokenAnswer.h"
#include "transfer/CredentialGate.h"
#include "transfer/CurlHandle.h"
#include "transfer/CurlOptionChain.h"
#include "transfer/MemoryWriter.h"
#include "transfer/TransferResult.h"
#include "config/TransferSettings.h"

namespace {

bool IsHTTPSURL(const std::string& url) {
  constexpr std::string_view kScheme = "https:";
  if (url.size() < kScheme.size()) return false;
  for (std::size_t index = 0; index < kScheme.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(url[index])) != kScheme[index]) return false;
  }
  return true;
}

// Redirects either request follows: at most one.
constexpr long kServiceRequestRedirects = 1;

// Steps shared by both requests: safety, certificate check for https URLs,
// connect time-out, the https proxy, failure on error statuses, the URL and
// the gate's redirect and credential steps.
void PrepareRequest(CurlOptionChain& chain, const std::string& url, const ServiceRequestSettings& settings,
                    CredentialGate& gate) {
  CURL* handle = chain.Handle();
  chain.Run([&] { return ApplyTransferSafety(handle, settings.stallSeconds); });
  if (settings.httpsURL) chain.Set(CURLOPT_SSL_VERIFYPEER, settings.verifyCertificate ? 1L : 0L);
  chain.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connectTimeout));
  chain.Run([&] { return ApplyTotalBound(handle, settings.totalSeconds); });
  if (settings.proxy.found) {
    chain.Run([&] {
      return ApplyProxyOptions(handle, settings.proxy.server, settings.proxy.port, settings.proxy.credentials);
    });
  }
  chain.Set(CURLOPT_FAILONERROR, 1L);
  chain.Set(CURLOPT_URL, url.c_str());
  gate.Prepare(chain, url);
}

// The transfer completed and the status is 200 or none (0).
bool Succeeded(const CurlOptionChain& chain) {
  return EvaluateTransfer(chain.Handle(), chain.Result(), TransferReadings::kStatus).Usable();
}

// Why a request did not succeed: the HTTP status when the server answered
// with one that is not a success, else libcurl's text for its result.
std::string DescribeFailure(const CurlOptionChain& chain) {
  long status = 0;
  curl_easy_getinfo(chain.Handle(), CURLINFO_RESPONSE_CODE, &status);
  // A 404 arrives as CURLE_HTTP_RETURNED_ERROR and a 204 as CURLE_OK; both are described by their
  // status. If the connection breaks after a 200 was received, the status would mislead, so
  // libcurl's text is used instead.
  if (status != 0 && (chain.Result() == CURLE_OK || chain.Result() == CURLE_HTTP_RETURNED_ERROR))
    return "HTTP status " + std::to_string(status);
  return curl_easy_strerror(chain.Result());
}

}  // namespace

ServiceRequestSettings ReadServiceRequestSettings(const std::string& url) {
  const TransferSettings transfer = ReadSessionTransferSettings();
  ServiceRequestSettings settings;
  settings.httpsURL = IsHTTPSURL(url);
  settings.propertiesAvailable = transfer.propertiesAvailable;
  settings.verifyCertificate = transfer.verifyCertificate;
  settings.connectTimeout = transfer.propertiesAvailable ? transfer.connectTimeout : 0;
  settings.proxy = ResolveProxy(true);
  settings.stallSeconds = transfer.stallTimeout;
  settings.totalSeconds = transfer.stateTimeout;
  return settings;
}

bool ProbeURL(const std::string& url, const ServiceRequestSettings& settings, std::string* failure) {
  CurlHandle handle = MakeCurlHandle();
  if (!handle) {
    if (failure != nullptr) *failure = curl_easy_strerror(CURLE_FAILED_INIT);
    return false;
  }
  std::string headers;  // collected only so libcurl has somewhere to put them
  CurlOptionChain chain(handle.get());
  CredentialGate gate(CredentialScope(settings.accountURL), RequestCredentials{}, kServiceRequestRedirects);
  PrepareRequest(chain, url, settings, gate);
  chain.Set(CURLOPT_NOBODY, 1L);
  chain.Set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(nullptr));
  BoundedText bounded{&headers, kSmallAnswerLimit};
  chain.Set(CURLOPT_HEADERFUNCTION, &AppendToBoundedString);
  chain.Set(CURLOPT_HEADERDATA, static_cast<void*>(&bounded));
  chain.Set(CURLOPT_FILETIME, 1L);
  gate.Perform(chain, {});
  if (Succeeded(chain)) return true;
  if (failure != nullptr) *failure = DescribeFailure(chain);
  return false;
}

std::string RequestFileType(const std::string& url, const ServiceRequestSettings& settings,
                            const std::string& accessToken, const std::string& subscriptionKey) {
  CurlHandle handle = MakeCurlHandle();
  if (!handle) return {};
  CurlOptionChain chain(handle.get());
  RequestCredentials credentials;
  credentials.headers = {BearerHeaderLine(accessToken), "Ocp-Apim-Subscription-Key: " + subscriptionKey};
  CredentialGate gate(CredentialScope(settings.accountURL), std::move(credentials), kServiceRequestRedirects);
  PrepareRequest(chain, url, settings, gate);
  std::string answer;
  BoundedText bounded{&answer, kSmallAnswerLimit, handle.get()};
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendToBoundedString);
  chain.Set(CURLOPT_WRITEDATA, static_cast<void*>(&bounded));
  gate.Perform(chain, [&answer] {
    answer.clear();
    return true;
  });
  const bool succeeded = Succeeded(chain);
  gate.Release(handle.get());
  if (!succeeded) return {};
  return ReadFileTypeAnswer(answer);
}
