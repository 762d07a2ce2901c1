// Trimming the cache (TrimIfOverLimit: a rebuilding walk, then deleting the
// oldest quarter) against `du -sb` of the same folder, alternating, on 100,000
// files in 100 folders rebuilt before every round. Also reports what the two
// indexes cost per file.
//
// Usage: bench_cache_trim [--quick]   (--quick: 1,000 files, one round)
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "BenchArguments.h"
#include "CacheBenchSupport.h"
#include "IDFile.h"
#include "cache/CacheContents.h"

namespace {

constexpr std::uint64_t kIndexBytesPerFileAllowed = 300;

// Heap bytes the indexes hold per file after a rebuilding measurement.
double IndexBytesPerFile(const std::filesystem::path& folder) {
  CacheContents contents;
  contents.SetFolder(IDFile(folder.string()));
  const std::uint64_t before = cachebench::HeapBytesInUse();
  contents.Measure(true);
  const std::uint64_t after = cachebench::HeapBytesInUse();
  const std::size_t files = contents.GetIndex().FileCount();
  return files == 0 ? 0 : static_cast<double>(after - before) / static_cast<double>(files);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const benchargs::BenchArguments arguments = benchargs::ParseBenchArguments(argc, argv, 5, 5);
    const cachebench::CacheShape shape = arguments.quick
                                             ? cachebench::CacheShape{cachebench::kQuickFolders, cachebench::kQuickFilesPerFolder}
                                             : cachebench::CacheShape{};
    const cachebench::ScratchFolder scratch;
    const auto folder = scratch.path() / "VarnelConnector" / "Cache";
    std::uint64_t total = cachebench::BuildCache(folder, shape);
    const double indexBytes = IndexBytesPerFile(folder);
    if (cachebench::TimeDiskUsage(folder) < 0) {
      std::fprintf(stderr, "cache-trim: du could not be run\n");
      return 1;
    }
    std::vector<double> ours;
    std::vector<double> reference;
    std::size_t keptFiles = 0;
    const int rounds = arguments.pairs;
    for (int round = 0; round < rounds; ++round) {
      if (round > 0) total = cachebench::BuildCache(folder, shape);
      CacheContents contents;
      contents.SetFolder(IDFile(folder.string()));
      // Just over the limit: trimming to below three quarters of it removes a quarter.
      contents.SetLimit(total - 1);
      const auto measureOurs = [&] {
        ours.push_back(cachebench::SecondsOf([&] { contents.TrimIfOverLimit(); }));
        keptFiles = contents.GetIndex().FileCount();
      };
      const auto measureReference = [&] { reference.push_back(cachebench::TimeDiskUsage(folder)); };
      // Alternating which goes first; the reference always walks the full cache,
      // so it goes after our trim only once the cache has been built again.
      if (round % 2 == 0) {
        measureReference();
        measureOurs();
      } else {
        measureOurs();
        cachebench::BuildCache(folder, shape);
        measureReference();
      }
    }
    std::sort(ours.begin(), ours.end());
    std::sort(reference.begin(), reference.end());
    std::printf("files: %d in %d folders; kept after the trim: %zu; medians of %d rounds\n", shape.Files(), shape.folders,
                keptFiles, rounds);
    std::printf("index bytes per file: %.1f (at most %llu)%s\n", indexBytes,
                static_cast<unsigned long long>(kIndexBytesPerFileAllowed),
                indexBytes <= static_cast<double>(kIndexBytesPerFileAllowed) ? "" : " OVER");
    cachebench::PrintRatio("cache-trim", ours[rounds / 2], reference[rounds / 2]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cache-trim: %s\n", error.what());
    return 1;
  }
}
