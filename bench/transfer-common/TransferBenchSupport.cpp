/*
 * Measures our transfer program against curl by running both as child processes and comparing
 * medians. RunAlternatingPairs drives a caller-supplied callback, which fills a ChildRun, and
 * gathers the figures in a Measurements that ReportRatio then turns into printed lines and an exit
 * code. ReportRatio needs at least one timing per side, so it belongs after a successful
 * RunAlternatingPairs.
 */
#include "TransferBenchSupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace transferbench {

ChildRun RunChild(const std::vector<std::string>& arguments, bool quiet) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return run;
  // Only the child gets here. If /dev/null cannot be opened, it runs with its output unchanged.
  if (child == 0) {
    const int null = quiet ? ::open("/dev/null", O_WRONLY) : -1;
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::close(null);
    }
    execvp(argv[0], argv.data());
    // Reached only when execvp failed. _exit skips the stdio buffers copied from the parent, which
    // exit would print a second time; status 127 leaves `succeeded` false.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 rather than waitpid, because it also returns the resource usage of this one child.
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKiB = usage.ru_maxrss;
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Takes a copy so that sorting leaves the caller's order alone. `values` must not be empty. 3, 1,
// 2 gives 2; 4, 1, 2, 3 gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void MakeSparseFile(const std::filesystem::path& path, std::uintmax_t size) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Growing an emptied file with ftruncate writes no data: the whole range reads as zeros.
  const bool made = descriptor >= 0 && ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
  if (descriptor >= 0) ::close(descriptor);
  if (!made) throw std::runtime_error("cannot make the file to serve");
}

bool HasSize(const std::filesystem::path& file, std::uintmax_t size) {
  std::error_code error;
  return std::filesystem::file_size(file, error) == size && !error;
}

bool RunAlternatingPairs(int pairs, const std::string& oursLabel, const std::function<bool(bool ours, ChildRun& run)>& runOnce,
                         Measurements& measurements) {
  for (int pair = 0; pair < pairs; ++pair) {
    for (int side = 0; side < 2; ++side) {
      // Pair 0 runs ours then the reference, pair 1 the reference then ours.
      const bool ours = (pair + side) % 2 == 0;
      ChildRun run;
      const bool succeeded = runOnce(ours, run);
      ::sync();
      if (!succeeded) return false;
      (ours ? measurements.ours : measurements.reference).push_back(run.seconds);
      long& peak = ours ? measurements.oursPeakKiB : measurements.referencePeakKiB;
      peak = std::max(peak, run.peakKiB);
    }
    std::printf("pair %d: %s %.3f s, curl %.3f s\n", pair + 1, oursLabel.c_str(), measurements.ours.back(),
                measurements.reference.back());
    std::fflush(stdout);
  }
  return true;
}

int ReportRatio(const std::string& name, const std::string& oursLabel, const Measurements& measurements, double ratioLimit,
                long memoryLimitKiB) {
  const double oursMedian = Median(measurements.ours);
  const double referenceMedian = Median(measurements.reference);
  const double ratio = oursMedian / referenceMedian;
  // The largest long is the mark for no limit, as BenchArguments::MemoryLimitKiB returns it in a
  // quick run.
  const std::string limit = memoryLimitKiB == std::numeric_limits<long>::max() ? std::string("not judged")
                                                                                : std::to_string(memoryLimitKiB / 1024);
  std::printf("%s: peak memory %s %.1f MiB (limit %s), curl %.1f MiB\n", name.c_str(), oursLabel.c_str(),
              measurements.oursPeakKiB / 1024.0, limit.c_str(), measurements.referencePeakKiB / 1024.0);
  std::printf("%s: ratio %.3f (ours %.3f, reference %.3f)\n", name.c_str(), ratio, oursMedian, referenceMedian);
  return ratio <= ratioLimit && measurements.oursPeakKiB < memoryLimitKiB ? 0 : 1;
}

// Children inherit the environment, so this must run before they are started.
void UnsetProxyVariables() {
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    ::unsetenv(name);
  }
}

}  // namespace transferbench
