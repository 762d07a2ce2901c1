// Shared parts of the transfer benchmarks: a child process timed from fork
// to exit with its peak resident size, the median, a sparse file to serve.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace transferbench {

struct ChildRun {
  double seconds = 0;
  long peakKiB = 0;
  bool succeeded = false;  // exited with status 0
};

// Runs `arguments` (arguments[0] found on PATH) as a child and waits for it;
// `quiet` sends its standard output to /dev/null.
ChildRun RunChild(const std::vector<std::string>& arguments, bool quiet = false);

double Median(std::vector<double> values);

// Makes `path` a sparse file of `size` bytes; throws std::runtime_error on failure.
void MakeSparseFile(const std::filesystem::path& path, std::uintmax_t size);

// True when `file` is there with exactly `size` bytes.
bool HasSize(const std::filesystem::path& file, std::uintmax_t size);

// The timings of both sides and the largest peak resident size of each.
struct Measurements {
  std::vector<double> ours;
  std::vector<double> reference;
  long oursPeakKiB = 0;
  long referencePeakKiB = 0;
};

// Runs `pairs` pairs of one run of each side, alternating which side goes
// first so that neither always meets a warmer cache. `runOnce(ours, run)`
// runs one side and answers false when it failed. After each run, outside the
// timed part, the file system is synced, so that no run pays for its
// predecessor's writes. Prints "pair N: OURS X s, curl Y s" per pair. False
// as soon as a run failed.
bool RunAlternatingPairs(int pairs, const std::string& oursLabel, const std::function<bool(bool ours, ChildRun& run)>& runOnce,
                         Measurements& measurements);

// Prints "NAME: peak memory OURS X MiB (limit L), curl Y MiB" and, last,
// "NAME: ratio R (ours X, reference Y)" of the medians; 0 when the ratio is at
// most `ratioLimit` and our peak under `memoryLimitKiB`, else 1.
int ReportRatio(const std::string& name, const std::string& oursLabel, const Measurements& measurements, double ratioLimit,
                long memoryLimitKiB);

// Removes the proxy variables, so every transfer goes straight to loopback.
void UnsetProxyVariables();

}  // namespace transferbench
