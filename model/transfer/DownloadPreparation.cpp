#include "transfer/DownloadPreparation.h"

#include <algorithm>

#include "StopRequest.h"
#include "transfer/LogMasking.h"

namespace {

bool SSLSupported() {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  return info != nullptr && (info->features & CURL_VERSION_SSL) != 0;
}

void ApplyCertificateCheck(CurlOptionChain& chain, const DownloadRequest& request) {
  if (!request.httpsLink) return;
  const bool verify = !request.settings.propertiesAvailable || request.settings.verifyCertificate;
  chain.Set(CURLOPT_SSL_VERIFYPEER, verify ? 1L : 0L);
}

// The transfer time-out of a download-URL request is also bounded by the
// state bound: its answer is a few hundred bytes, and a server that drips
// it must not hold the placing for longer. A content download keeps the
// transfer time-out alone (0: none), set again because the second request
// of an original runs on the handle of the first.
uint32 TotalBound(const TransferSettings& settings, DownloadKind kind) {
  const uint32 transfer = settings.propertiesAvailable ? settings.transferTimeout : 0;
  if (kind == DownloadKind::kContent || settings.stateTimeout == 0) return transfer;
  return transfer == 0 ? settings.stateTimeout : std::min(transfer, settings.stateTimeout);
}

void ApplyTimeouts(CurlOptionChain& chain, const TransferSettings& settings, DownloadKind kind) {
  if (settings.propertiesAvailable) chain.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connectTimeout));
  chain.Run([&] { return ApplyTotalBound(chain.Handle(), TotalBound(settings, kind)); });
}

// Progress function of a download: aborts it once the session's user asked
// the work to stop. libcurl calls it about once a second while a transfer
// runs, also while nothing arrives, and at every chunk.
int AbortOnStopRequest(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return StopRequest::IsRaised() ? 1 : 0;
}

// A download asked for after the stop is not started; one running ends
// (CURLE_ABORTED_BY_CALLBACK) within about a second of it, whatever the
// server sends: the stall bound alone never ends a server that keeps
// sending more than 1 KiB a second.
void ApplyStopRequest(CurlOptionChain& chain) {
  if (StopRequest::IsRaised()) chain.Fail(CURLE_ABORTED_BY_CALLBACK);
  chain.Set(CURLOPT_XFERINFOFUNCTION, &AbortOnStopRequest);
  chain.Set(CURLOPT_XFERINFODATA, static_cast<void*>(nullptr));
  chain.Set(CURLOPT_NOPROGRESS, 0L);
}

void ApplyProxy(CurlOptionChain& chain, const ResolvedProxy& proxy, DownloadSessionLog& log) {
  if (!proxy.found) return;
  log.Print("USING PROXY\n");
  chain.Set(CURLOPT_PROXY, proxy.server.c_str());
  chain.Set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
  log.Print("Set proxy server: %i\n", LoggedCode(chain.Result()));
  chain.Set(CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
  log.Print("Set proxy port: %i\n", LoggedCode(chain.Result()));
  if (!proxy.credentials.empty()) {
    chain.Set(CURLOPT_PROXYUSERPWD, proxy.credentials.c_str());
    chain.Set(CURLOPT_PROXYAUTH, kProxyAuthentication);
    log.Print("Set proxy credentials: %i\n", LoggedCode(chain.Result()));
  }
  log.Print("Proxy server: %s\n", proxy.server.c_str());
  log.Print("Proxy port: %i\n", static_cast<int>(proxy.port));
  log.Print("Proxy credentials: %s\n", MaskProxyCredentials(proxy.credentials).c_str());
}

RequestCredentials DownloadCredentials(const DownloadRequest& request) {
  RequestCredentials credentials;
  if (!request.token.empty()) credentials.headers.push_back(BearerHeaderLine(request.token));
  return credentials;
}

void LogBearerHeader(DownloadKind kind, const CurlOptionChain& chain, DownloadSessionLog& log) {
  const std::string shown = "Authorization: Bearer " + std::string(kLogMask);
  if (kind == DownloadKind::kContent) {
    log.Print("Set auth headers: %i\n", LoggedCode(chain.Result()));
    log.Print("Authorization headers: %s\n", shown.c_str());
  } else {
    log.Print("Set auth header: %i\n", LoggedCode(chain.Result()));
    log.Print("Authorization header: %s\n", shown.c_str());
  }
}

}  // namespace

bool StartDownload(DownloadSessionLog& log, const DownloadRequest& request, CURL* handle) {
  log.Print("Asset URI: %s\n", request.resourceURIText.c_str());
  log.Print("Content URI: %s\n", request.url.c_str());
  log.Print("Asset tmp file: %s\n", request.targetPath.c_str());
  log.Print("Valid process pointer: %s\n", handle != nullptr ? "true" : "false");
  return handle != nullptr;
}

CredentialGate MakeDownloadGate(const DownloadRequest& request) {
  return CredentialGate(CredentialScope(request.accountURL), DownloadCredentials(request), kDownloadRedirects);
}

void PrepareDownload(CurlOptionChain& chain, const DownloadRequest& request, DownloadKind kind,
                     DownloadSessionLog& log, CredentialGate& gate) {
  log.Print("SSL %s\n", SSLSupported() ? "SUPPORTED" : "NOT SUPPORTED");
  CURL* handle = chain.Handle();
  chain.Run([&] { return ApplyTransferSafety(handle, request.settings.stallTimeout); });
  if (log.IsOpen()) chain.Run([&] { return log.StartVerbose(handle); });
  ApplyCertificateCheck(chain, request);
  ApplyTimeouts(chain, request.settings, kind);
  ApplyStopRequest(chain);
  ApplyProxy(chain, request.proxy, log);
  chain.Set(CURLOPT_URL, request.url.c_str());
  log.Print("Set URL option: %i\n", LoggedCode(chain.Result()));
  chain.Set(CURLOPT_FAILONERROR, 1L);
  gate.Prepare(chain, request.url);
  if (gate.HeadersAttached()) LogBearerHeader(kind, chain, log);
}

void FinishDownload(CURL* handle, CredentialGate& gate) {
  DownloadSessionLog::StopVerbose(handle);
  if (handle != nullptr) {
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, static_cast<curl_xferinfo_callback>(nullptr));
  }
  gate.Release(handle);
}
