// The import benchmark: `vchost import DOC URL` of a 1 GiB web link served
// by a local nginx, the whole command (host start, loading the plug-ins,
// download into the asset cache, placing, saving, quit), against
// `curl -s -o FILE URL` of the same file, alternating, each in a child
// process timed from fork to exit with its peak resident size from wait4.
// Every run of ours starts with an empty cache and a new document, so each
// one downloads.
//
// Usage: bench_import [PAIRS]   (default 7, at least 5)
//        bench_import --quick   (one pair of a 4 MiB file, nothing judged)
//
// Prints one line per pair, the peak memory of both, and as its last line
// "import: ratio R (ours X, reference Y)" with the median seconds of each
// side. Exit status 0 when the ratio is at most 1.10 and vchost's peak memory
// is under 64 MiB, 1 when not, 2 when the benchmark itself failed.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchArguments.h"
#include "TransferBenchSupport.h"
#include "vctest/NginxServer.h"
#include "vctest/TempFolder.h"

namespace {

using namespace transferbench;
namespace fs = std::filesystem;

constexpr std::uintmax_t kFileSize = std::uintmax_t{1} << 30;
constexpr std::uintmax_t kQuickFileSize = std::uintmax_t{4} << 20;
constexpr double kRatioLimit = 1.10;
constexpr long kMemoryLimitKiB = 64 * 1024;
constexpr int kMinimumPairs = 5;

// The user data of the benchmark's vchost runs, under one HOME of its own.
class BenchHome {
 public:
  explicit BenchHome(const fs::path& home) : home_(home) {
    fs::create_directories(home_);
    ::setenv("HOME", home_.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) ::unsetenv(name);
  }
  fs::path Document() const { return home_ / "bench.vcdoc"; }
  fs::path CacheFolder() const { return home_ / ".local/share/VarnelConnector/Cache"; }
  // True when the run left the whole download in the cache. The cache starts
  // empty for every run, so the one regular file of `size` bytes in it is the
  // download, whatever name the cache gave it: the naming is the cache's own
  // (it tells origins and stamps apart) and may change.
  bool CachedAssetHasSize(std::uintmax_t size) const {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(CacheFolder(), error), end; !error && entry != end; entry.increment(error)) {
      if (entry->is_regular_file(error) && HasSize(entry->path(), size)) return true;
    }
    return false;
  }
  // An empty cache and a new, empty document, outside the timed part.
  bool Reset() const {
    std::error_code ignored;
    fs::remove_all(CacheFolder(), ignored);
    fs::remove(Document(), ignored);
    return RunChild({VC_VCHOST_PROGRAM, "new", Document().string()}, true).succeeded;
  }

 private:
  fs::path home_;
};

// One run of either side, checked; false when it failed.
bool RunOnce(bool ours, const BenchHome& home, const std::string& url, const fs::path& curlTarget, std::uintmax_t size,
             ChildRun& run) {
  std::error_code ignored;
  fs::remove(curlTarget, ignored);
  if (ours && !home.Reset()) return false;
  run = ours ? RunChild({VC_VCHOST_PROGRAM, "import", home.Document().string(), url}, true)
             : RunChild({"curl", "-s", "-o", curlTarget.string(), url});
  const bool complete = run.succeeded && (ours ? home.CachedAssetHasSize(size) : HasSize(curlTarget, size));
  if (!complete) std::fprintf(stderr, "import: %s run failed\n", ours ? "vchost's" : "curl's");
  return complete;
}

int Benchmark(const benchargs::BenchArguments& arguments) {
  UnsetProxyVariables();
  const std::uintmax_t size = arguments.quick ? kQuickFileSize : kFileSize;
  vctest::TempFolder folder("bench-import");
  const fs::path root = folder.makeFolder("www");
  MakeSparseFile(root / "asset.bin", size);
  vctest::NginxServer::Options options;
  options.documentRoot = root;
  vctest::NginxServer nginx(options);
  const std::string url = nginx.url() + "/asset.bin";
  const BenchHome home(folder.path() / "home");
  const fs::path curlTarget = folder.path() / "curl-asset.bin";

  // One uncounted run of each first: the page cache and nginx warm up.
  ChildRun run;
  if (!RunOnce(true, home, url, curlTarget, size, run) || !RunOnce(false, home, url, curlTarget, size, run)) return 2;
  ::sync();

  Measurements measurements;
  const auto runOnce = [&](bool ours, ChildRun& measured) { return RunOnce(ours, home, url, curlTarget, size, measured); };
  const bool measured = RunAlternatingPairs(arguments.pairs, "vchost import", runOnce, measurements);
  home.Reset();
  if (!measured) return 2;
  return ReportRatio("import", "vchost", measurements, arguments.RatioLimit(kRatioLimit),
                     arguments.MemoryLimitKiB(kMemoryLimitKiB));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Benchmark(benchargs::ParseBenchArguments(argc, argv, 7, kMinimumPairs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "import: %s\n", error.what());
    return 2;
  }
}
