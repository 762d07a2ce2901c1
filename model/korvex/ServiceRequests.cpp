#include "korvex/ServiceRequests.h"

#include <cctype>

#include "korvex/TokenAnswer.h"
#include "links/CurlHandle.h"
#include "links/CurlHeaderList.h"
#include "links/CurlOptionChain.h"
#include "links/TransferSettings.h"

namespace {

bool IsHTTPSURL(const std::string& url) {
  constexpr std::string_view kScheme = "https:";
  if (url.size() < kScheme.size()) return false;
  for (std::size_t index = 0; index < kScheme.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(url[index])) != kScheme[index]) return false;
  }
  return true;
}

size_t AppendText(char* data, size_t size, size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, size * count);
  return size * count;
}

// Steps shared by both requests: safety, certificate check for https URLs,
// connect time-out, the https proxy, redirects and failure on error statuses.
void PrepareRequest(CurlOptionChain& chain, const std::string& url, const ServiceRequestSettings& settings) {
  CURL* handle = chain.Handle();
  chain.Run([&] { return ApplyTransferSafety(handle, settings.stallSeconds); });
  if (settings.httpsURL) chain.Set(CURLOPT_SSL_VERIFYPEER, settings.verifyCertificate ? 1L : 0L);
  chain.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connectTimeout));
  if (settings.proxy.found) {
    chain.Run([&] {
      return ApplyProxyOptions(handle, settings.proxy.server, settings.proxy.port, settings.proxy.credentials);
    });
  }
  chain.Set(CURLOPT_FOLLOWLOCATION, 1L);
  chain.Set(CURLOPT_MAXREDIRS, 1L);
  chain.Set(CURLOPT_FAILONERROR, 1L);
  chain.Set(CURLOPT_URL, url.c_str());
}

long ReadStatus(CURL* handle) {
  long status = 0;
  if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 0) {
    curl_easy_getinfo(handle, CURLINFO_HTTP_CONNECTCODE, &status);
  }
  return status;
}

bool Succeeded(const CurlOptionChain& chain) {
  if (!chain.Good()) return false;
  const long status = ReadStatus(chain.Handle());
  return status == 200 || status == 0;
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
  return settings;
}

bool ProbeURL(const std::string& url, const ServiceRequestSettings& settings) {
  CurlHandle handle = MakeCurlHandle();
  if (!handle) return false;
  std::string headers;  // collected only so libcurl has somewhere to put them
  CurlOptionChain chain(handle.get());
  PrepareRequest(chain, url, settings);
  chain.Set(CURLOPT_NOBODY, 1L);
  chain.Set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(nullptr));
  chain.Set(CURLOPT_HEADERFUNCTION, &AppendText);
  chain.Set(CURLOPT_HEADERDATA, static_cast<void*>(&headers));
  chain.Set(CURLOPT_FILETIME, 1L);
  chain.Run([&] { return curl_easy_perform(handle.get()); });
  return Succeeded(chain);
}

std::string RequestFileType(const std::string& url, const ServiceRequestSettings& settings,
                            const std::string& accessToken, const std::string& subscriptionKey) {
  CurlHandle handle = MakeCurlHandle();
  if (!handle) return {};
  CurlOptionChain chain(handle.get());
  PrepareRequest(chain, url, settings);
  CurlHeaderList headers = MakeBearerHeaderList(accessToken);
  const std::string keyHeader = "Ocp-Apim-Subscription-Key: " + subscriptionKey;
  curl_slist* withKey = headers ? curl_slist_append(headers.get(), keyHeader.c_str()) : nullptr;
  if (withKey == nullptr) chain.Fail(CURLE_OUT_OF_MEMORY);
  chain.Set(CURLOPT_HTTPHEADER, headers.get());
  std::string answer;
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendText);
  chain.Set(CURLOPT_WRITEDATA, static_cast<void*>(&answer));
  chain.Run([&] { return curl_easy_perform(handle.get()); });
  const bool succeeded = Succeeded(chain);
  curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
  if (!succeeded) return {};
  return ReadFileTypeAnswer(answer);
}
