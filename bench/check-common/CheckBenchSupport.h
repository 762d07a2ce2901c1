// Shared parts of the check benchmarks (check-assets, check-web): the whole
// command `vchost update --check-only DOC` of a document of many links,
// against `curl --parallel --parallel-max W` asking the same URLs, where W is
// the number of workers the state processor factory asks for on this
// machine, alternating, in one run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostSession.h"
#include "TransferBenchSupport.h"

namespace checkbench {

// One link of the benchmark's document as written: its URI and the stamp its
// resource holds until the first, uncounted check replaces it with the
// server's.
struct BenchLink {
  std::string uri;
  std::string stamp;
};

// Writes a new document holding one link per entry to `file`, through
// `session`.
void WriteDocument(vchost::HostSession& session, const std::vector<BenchLink>& links, const std::filesystem::path& file);

// The number of worker threads the link state processor factory asks the
// work manager for on this machine (the manager's rule: the machine's
// processors, 1 to 64, given to the factory). Needs `session` running with
// the product plug-ins.
int FactoryWorkers(vchost::HostSession& session);

// A curl configuration asking each URL with the options given (config file
// lines such as `head` or `header = "..."`), its body thrown away.
void WriteCurlConfig(const std::filesystem::path& file, const std::vector<std::string>& optionLines,
                     const std::vector<std::string>& urls);

struct CheckBench {
  std::string name;                  // "check-assets"
  std::filesystem::path written;     // the document as written
  std::filesystem::path pristine;    // the document once checked, which every measured run starts from
  std::filesystem::path document;    // the copy each run of ours checks
  std::filesystem::path curlConfig;
  int workers = 1;
  std::size_t links = 0;
  // Called before each run of either side: forget what the server saw.
  std::function<void()> clearServer;
  // After each run: the requests the server answered and the connections
  // they came on.
  std::function<std::size_t()> requestsSeen;
  std::function<std::size_t()> connectionsSeen;
};

// Checks once that `vchost --json update --check-only` checks every link and
// finds it available (outside the measurement; its document, holding the
// server's stamps, is where each measured run starts, so a run finds nothing
// changed, as in a designer's document checked before), then runs `pairs`
// alternating pairs and prints
// per pair, the connections each side opened, and last
// "NAME: ratio R (ours X, reference Y)". Returns 0 when the ratio is at most
// `ratioLimit` and the peak memory under `memoryLimitKiB`, 1 when not, 2 when
// the benchmark itself failed.
int RunCheckBench(const CheckBench& bench, int pairs, double ratioLimit, long memoryLimitKiB);

}  // namespace checkbench
