/*
 * Asks for a download URL and collects the answer in the caller's string, on a handle made for
 * this one request or on one passed in.
 */
#include "links/DownloadURLRequest.h"

#include "links/DownloadPreparation.h"
#include "links/MemoryWriter.h"

TransferResult PerformDownloadURLRequest(const DownloadRequest& request, std::string& body) {
  const CurlHandle handle = MakeCurlHandle();
  return PerformDownloadURLRequest(request, body, handle.get());
}

TransferResult PerformDownloadURLRequest(const DownloadRequest& request, std::string& body, CURL* handle) {
  DownloadSessionLog log(request.log);
  if (!StartDownload(log, request, handle)) return EvaluateTransfer(nullptr, CURLE_FAILED_INIT, false, false);

  CurlOptionChain chain(handle);
  // libcurl does not copy a header list, so this owner must outlive the transfer.
  CurlHeaderList headers;
  PrepareDownload(chain, request, DownloadKind::kDownloadURL, log, headers);
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendToString);
  chain.Set(CURLOPT_WRITEDATA, &body);
  log.Print("Set write option: %i\n", LoggedCode(chain.Result()));
  // When setting an option failed, nothing is sent and the chain's result still goes to
  // EvaluateTransfer.
  if (chain.Good()) {
    log.Print("\n***START HTTP SESSION LOG***\n");
    chain.Run([&] { return curl_easy_perform(handle); });
    log.Print("Downdload URL Info: %s\n", body.c_str());
    log.Print("***END HTTP SESSION LOG***\n\n");
  }
  FinishDownload(handle, headers);
  return EvaluateTransfer(handle, chain.Result(), true, false);
}
