// Measuring the cache (GetSize: one walk, no rebuild) against `du -sb` of the
// same folder, alternating, on 100,000 files in 100 folders.
//
// Usage: bench_cache_measure [--quick]   (--quick: 1,000 files, one round)
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "BenchArguments.h"
#include "CacheBenchSupport.h"
#include "IDFile.h"
#include "cache/CacheContents.h"

// Times CacheContents::GetSize and du over one generated cache and prints the ratio of their
// medians. The tree is built once, and each side runs once uncounted before the rounds start.
// Every round then adds one sample to each list, and the size GetSize returns is compared with the
// byte total from BuildCache; a difference is printed to stderr and the rounds go on.
int main(int argc, char** argv) {
  try {
    const benchargs::BenchArguments arguments = benchargs::ParseBenchArguments(argc, argv, 7, 7);
    const cachebench::CacheShape shape = arguments.quick
                                             ? cachebench::CacheShape{cachebench::kQuickFolders, cachebench::kQuickFilesPerFolder}
                                             : cachebench::CacheShape{};
    const cachebench::ScratchFolder scratch;
    const auto folder = scratch.path() / "VarnelConnector" / "Cache";
    const std::uint64_t total = cachebench::BuildCache(folder, shape);
    CacheContents contents;
    contents.SetFolder(IDFile(folder.string()));
    uint64 folderSize = 0;
    // Warm both up so that each reads from the same page cache.
    contents.GetSize(folderSize);
    // Besides warming the cache, this run ends the benchmark early if du is unusable, before any
    // sample is taken.
    if (cachebench::TimeDiskUsage(folder) < 0) {
      std::fprintf(stderr, "cache-measure: du could not be run\n");
      return 1;
    }
    std::vector<double> ours;
    std::vector<double> reference;
    const int rounds = arguments.pairs;
    for (int round = 0; round < rounds; ++round) {
      const auto measureOurs = [&] {
        uint64 measured = 0;
        ours.push_back(cachebench::SecondsOf([&] { measured = contents.GetSize(folderSize); }));
        if (measured != total) std::fprintf(stderr, "cache-measure: measured %llu of %llu bytes\n",
                                            static_cast<unsigned long long>(measured), static_cast<unsigned long long>(total));
      };
      const auto measureReference = [&] { reference.push_back(cachebench::TimeDiskUsage(folder)); };
      // Even rounds time our side first and odd rounds du first, so that neither gains from a
      // fixed place in the order.
      if (round % 2 == 0) {
        measureOurs();
        measureReference();
      } else {
        measureReference();
        measureOurs();
      }
    }
    std::sort(ours.begin(), ours.end());
    std::sort(reference.begin(), reference.end());
    std::printf("files: %d in %d folders, %llu bytes; medians of %d rounds\n", shape.Files(), shape.folders,
                static_cast<unsigned long long>(total), rounds);
    // The lists are sorted by now, so the middle element is the median: index 3 of 7 rounds, index
    // 0 of a single one.
    cachebench::PrintRatio("cache-measure", ours[rounds / 2], reference[rounds / 2]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cache-measure: %s\n", error.what());
    return 1;
  }
}
