// The command line every benchmark program takes: `[PAIRS]` or `--quick`.
//
// `--quick` runs the benchmark once on small data (one pair, or one round):
// it shows that the benchmark still runs to its last line, the ratio line,
// and judges nothing, so the program exits 0 whatever the ratio, and 2 only
// when the benchmark itself failed. The figures of a quick run mean nothing.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace benchargs {

struct BenchArguments {
  bool quick = false;
  int pairs = 0;
  // The limits to judge the figures by: the benchmark's own, or none at all
  // in a quick run.
  double RatioLimit(double limit) const { return quick ? std::numeric_limits<double>::infinity() : limit; }
  long MemoryLimitKiB(long limit) const { return quick ? std::numeric_limits<long>::max() : limit; }
};

// Reads argv[1]: absent, the default number of pairs; a number, at least
// `minimumPairs`; "--quick", one pair.
inline BenchArguments ParseBenchArguments(int argc, char** argv, int defaultPairs, int minimumPairs) {
  BenchArguments arguments;
  arguments.pairs = defaultPairs;
  if (argc < 2) return arguments;
  if (std::strcmp(argv[1], "--quick") == 0) {
    arguments.quick = true;
    arguments.pairs = 1;
    return arguments;
  }
  arguments.pairs = std::max(minimumPairs, std::atoi(argv[1]));
  return arguments;
}

}  // namespace benchargs
