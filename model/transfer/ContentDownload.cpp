#include "transfer/ContentDownload.h"
#include "transfer/CurlShare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "transfer/DownloadPreparation.h"

namespace {

// The body target: the file is opened only now, while the chain is good.
// Opens the target for writing from its start and empties it. An existing
// empty file (the temporary file the download was given) is opened without
// O_TRUNC: ext4 treats a truncate-then-rewrite as a file being replaced and
// flushes it synchronously on close, which costs about as much as the
// download itself for a large file.
std::FILE* OpenEmptiedTarget(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  struct stat facts {};
  if (::fstat(descriptor, &facts) != 0 || (facts.st_size != 0 && ::ftruncate(descriptor, 0) != 0)) {
    ::close(descriptor);
    return nullptr;
  }
  std::FILE* target = ::fdopen(descriptor, "wb");
  if (target == nullptr) ::close(descriptor);
  return target;
}

std::FILE* OpenTarget(CurlOptionChain& chain, const DownloadRequest& request, DownloadSessionLog& log) {
  std::FILE* target = nullptr;
  if (chain.Good()) {
    target = OpenEmptiedTarget(request.targetPath);
    if (target == nullptr) chain.Fail(kTargetFileNotOpened);
  }
  log.Print("Valid file pointer: %s\n", target != nullptr ? "true" : "false");
  return target;
}

// Receive buffer of a content download: large bodies arrive in fewer, larger
// chunks (libcurl's default is 16 KiB), as curl's own command-line tool does.
constexpr long kReceiveBufferBytes = 100 * 1024;

// Throws away what a redirect answer wrote, so the file holds only the
// final answer's body.
bool EmptyTarget(std::FILE* target) {
  if (std::fflush(target) != 0 || ::ftruncate(::fileno(target), 0) != 0) return false;
  std::rewind(target);
  return true;
}

CURLcode Transfer(CurlOptionChain& chain, std::FILE* target, CredentialGate& gate, DownloadSessionLog& log) {
  chain.Set(CURLOPT_WRITEFUNCTION, std::fwrite);
  chain.Set(CURLOPT_WRITEDATA, target);
  chain.Set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  log.Print("Set write option: %i\n", LoggedCode(chain.Result()));
  log.Print("\n***START HTTP SESSION LOG***\n");
  gate.Perform(chain, [target] { return EmptyTarget(target); });
  log.Print("***END HTTP SESSION LOG***\n\n");
  return chain.Result();
}

}  // namespace

TransferResult PerformContentDownload(const DownloadRequest& request) {
  const MainThreadHandle handle;
  return PerformContentDownload(request, handle.get());
}

TransferResult PerformContentDownload(const DownloadRequest& request, CURL* handle) {
  DownloadSessionLog log(request.log);
  if (!StartDownload(log, request, handle)) return EvaluateTransfer(nullptr, CURLE_FAILED_INIT, TransferReadings::kCodeOnly);

  CurlOptionChain chain(handle);
  CredentialGate gate = MakeDownloadGate(request);
  PrepareDownload(chain, request, DownloadKind::kContent, log, gate);
  std::FILE* target = OpenTarget(chain, request, log);
  if (target != nullptr) {
    Transfer(chain, target, gate, log);
    log.Print("Download result: %i\n", LoggedCode(chain.Result()));
  }
  FinishDownload(handle, gate);
  if (target != nullptr && std::fclose(target) != 0) chain.Fail(CURLE_WRITE_ERROR);
  // The status tells a refused download from one that did not arrive.
  TransferResult result = EvaluateTransfer(handle, chain.Result(), TransferReadings::kStatus);
  result.credentialsSent = gate.CredentialsSent();
  return result;
}
