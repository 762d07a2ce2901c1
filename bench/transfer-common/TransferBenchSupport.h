// Shared parts of the transfer benchmarks: a child process timed from fork
// to exit with its peak resident size, the median, a sparse file to serve.
#pragma once

#include <filesystem>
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

// Removes the proxy variables, so every transfer goes straight to loopback.
void UnsetProxyVariables();

}  // namespace transferbench
