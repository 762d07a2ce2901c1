#include "transfer/DownloadURLRequest.h"

#include "transfer/DownloadPreparation.h"
#include "transfer/LogMasking.h"
#include "transfer/MemoryWriter.h"

TransferResult PerformDownloadURLRequest(const DownloadRequest& request, std::string& body) {
  const CurlHandle handle = MakeCurlHandle();
  return PerformDownloadURLRequest(request, body, handle.get());
}

TransferResult PerformDownloadURLRequest(const DownloadRequest& request, std::string& body, CURL* handle) {
  DownloadSessionLog log(request.log);
  if (!StartDownload(log, request, handle)) return EvaluateTransfer(nullptr, CURLE_FAILED_INIT, TransferReadings::kCodeOnly);

  CurlOptionChain chain(handle);
  CredentialGate gate = MakeDownloadGate(request);
  PrepareDownload(chain, request, DownloadKind::kDownloadURL, log, gate);
  BoundedText bounded{&body, body.size() + kSmallAnswerLimit, handle};
  chain.Set(CURLOPT_WRITEFUNCTION, &AppendToBoundedString);
  chain.Set(CURLOPT_WRITEDATA, &bounded);
  log.Print("Set write option: %i\n", LoggedCode(chain.Result()));
  if (chain.Good()) {
    log.Print("\n***START HTTP SESSION LOG***\n");
    const std::size_t start = body.size();
    gate.Perform(chain, [&body, start] {
      body.resize(start);
      return true;
    });
    const std::string shown = LoggedBody(body);
    log.Print("Downdload URL Info: %s\n", shown.c_str());
    log.Print("***END HTTP SESSION LOG***\n\n");
  }
  FinishDownload(handle, gate);
  TransferResult result = EvaluateTransfer(handle, chain.Result(), TransferReadings::kStatus);
  result.credentialsSent = gate.CredentialsSent();
  return result;
}
