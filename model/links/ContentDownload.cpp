#include "links/ContentDownload.h"

#include <cstdio>

#include "links/DownloadPreparation.h"

namespace {

// The body target: the file is opened only now, while the chain is good.
std::FILE* OpenTarget(CurlOptionChain& chain, const DownloadRequest& request, DownloadSessionLog& log) {
  std::FILE* target = nullptr;
  if (chain.Good()) {
    target = std::fopen(request.targetPath.c_str(), "wb");
    if (target == nullptr) chain.Fail(kTargetFileNotOpened);
  }
  log.Print("Valid file pointer: %s\n", target != nullptr ? "true" : "false");
  return target;
}

// Receive buffer of a content download: large bodies arrive in fewer, larger
// chunks (libcurl's default is 16 KiB), as curl's own command-line tool does.
constexpr long kReceiveBufferBytes = 100 * 1024;

CURLcode Transfer(CurlOptionChain& chain, std::FILE* target, DownloadSessionLog& log) {
  chain.Set(CURLOPT_WRITEFUNCTION, std::fwrite);
  chain.Set(CURLOPT_WRITEDATA, target);
  chain.Set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  log.Print("Set write option: %i\n", LoggedCode(chain.Result()));
  log.Print("\n***START HTTP SESSION LOG***\n");
  chain.Run([&] { return curl_easy_perform(chain.Handle()); });
  log.Print("***END HTTP SESSION LOG***\n\n");
  return chain.Result();
}

}  // namespace

TransferResult PerformContentDownload(const DownloadRequest& request) {
  const CurlHandle handle = MakeCurlHandle();
  return PerformContentDownload(request, handle.get());
}

TransferResult PerformContentDownload(const DownloadRequest& request, CURL* handle) {
  DownloadSessionLog log(request.log);
  if (!StartDownload(log, request, handle)) return EvaluateTransfer(nullptr, CURLE_FAILED_INIT, false, false);

  CurlOptionChain chain(handle);
  CurlHeaderList headers;
  PrepareDownload(chain, request, DownloadKind::kContent, log, headers);
  std::FILE* target = OpenTarget(chain, request, log);
  if (target != nullptr) {
    Transfer(chain, target, log);
    log.Print("Download result: %i\n", LoggedCode(chain.Result()));
  }
  FinishDownload(handle, headers);
  if (target != nullptr && std::fclose(target) != 0) chain.Fail(CURLE_WRITE_ERROR);
  return EvaluateTransfer(handle, chain.Result(), false, false);
}
