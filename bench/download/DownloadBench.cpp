// The download benchmark: our content download against `curl -s -o FILE
// URL` of the same 1 GiB file from a local nginx, alternating, each run in a
// child process of its own so that time and peak memory are measured alike
// (wall time from fork to exit, peak resident size from wait4).
//
// Usage: bench_download [PAIRS]   (default 9, at least 5)
//        bench_download --quick   (one pair of a 4 MiB file, nothing judged)
// Internal: bench_download --fetch URL FILE   (one of our downloads)
//
// Prints one line per pair, the peak memory of both, and as its last line
// "download: ratio R (ours X, reference Y)" with the median seconds of each
// side. Exit status 0 when the ratio is at most 1.05 and our peak memory is
// under 32 MiB, 1 when not, 2 when the benchmark itself failed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchArguments.h"
#include "TransferBenchSupport.h"
#include "transfer/ContentDownload.h"
#include "vctest/NginxServer.h"
#include "vctest/TempFolder.h"

namespace {

using namespace transferbench;

constexpr std::uintmax_t kFileSize = std::uintmax_t{1} << 30;
constexpr std::uintmax_t kQuickFileSize = std::uintmax_t{4} << 20;
constexpr double kRatioLimit = 1.05;
constexpr long kMemoryLimitKiB = 32 * 1024;
constexpr int kMinimumPairs = 5;

int FetchWithOurTransfer(const std::string& url, const std::string& file) {
  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return 3;
  DownloadRequest request;
  request.settings.propertiesAvailable = true;
  request.settings.connectTimeout = 120;
  request.settings.transferTimeout = 0;
  request.url = url;
  request.targetPath = file;
  request.resourceURIText = url;
  const TransferResult result = PerformContentDownload(request);
  curl_global_cleanup();
  if (!result.Succeeded()) std::fprintf(stderr, "download failed: %s\n", curl_easy_strerror(result.code));
  return result.Succeeded() ? 0 : 1;
}

int Benchmark(const std::string& self, const benchargs::BenchArguments& arguments) {
  UnsetProxyVariables();
  const std::uintmax_t size = arguments.quick ? kQuickFileSize : kFileSize;
  vctest::TempFolder folder("bench-download");
  const std::filesystem::path root = folder.makeFolder("www");
  MakeSparseFile(root / "asset.bin", size);
  vctest::NginxServer::Options options;
  options.documentRoot = root;
  vctest::NginxServer nginx(options);
  const std::string url = nginx.url() + "/asset.bin";
  const std::filesystem::path target = folder.path() / "VCHTTPdownload.bin";

  // One uncounted run of each first: the page cache and nginx warm up.
  for (bool oursNow : {true, false}) {
    std::filesystem::remove(target);
    const ChildRun run = oursNow ? RunChild({self, "--fetch", url, target.string()})
                                 : RunChild({"curl", "-s", "-o", target.string(), url});
    if (!run.succeeded) {
      std::fprintf(stderr, "download: warm-up failed\n");
      return 2;
    }
  }

  Measurements measurements;
  const auto runOnce = [&](bool ours, ChildRun& run) {
    std::filesystem::remove(target);
    run = ours ? RunChild({self, "--fetch", url, target.string()}) : RunChild({"curl", "-s", "-o", target.string(), url});
    if (run.succeeded && HasSize(target, size)) return true;
    std::fprintf(stderr, "download: %s run failed\n", ours ? "our" : "curl's");
    return false;
  };
  const bool measured = RunAlternatingPairs(arguments.pairs, "ours", runOnce, measurements);
  std::filesystem::remove(target);
  if (!measured) return 2;
  return ReportRatio("download", "ours", measurements, arguments.RatioLimit(kRatioLimit),
                     arguments.MemoryLimitKiB(kMemoryLimitKiB));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--fetch") return FetchWithOurTransfer(argv[2], argv[3]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return Benchmark(self, benchargs::ParseBenchArguments(argc, argv, 9, kMinimumPairs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "download: %s\n", error.what());
    return 2;
  }
}
