// The check-web benchmark: `vchost update --check-only DOC` of a document of
// 1,000 web links served by a local nginx, checked once before so that
// nothing changed since, the whole command (host start, loading the
// plug-ins, opening the document, 1,000 HEAD requests on the work manager's
// threads, their results, the report, quit), against
// `curl --parallel --parallel-max W --head` asking the same 1,000 URLs, W
// being the number of workers the state processor factory asks for on this
// machine, alternating. nginx numbers its connections in its log, so the
// connection counts show each client's reuse.
//
// Usage: bench_check_web [PAIRS]   (default 9, at least 3)
//        bench_check_web --quick   (one pair of 20 links, nothing judged)
//
// Prints one line per pair, the connections each side opened, and as its
// last line "check-web: ratio R (ours X, reference Y)" with the median
// seconds of each side. Exit status 0 when the ratio is at most 1.5, 1 when
// not, 2 when the benchmark itself failed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchArguments.h"
#include "CheckBenchSupport.h"
#include "HostFixture.h"
#include "SandboxedHome.h"
#include "vctest/NginxServer.h"

namespace {

namespace fs = std::filesystem;

// The number of links: 1,000, or a quick run's few.
int gLinkCount = 1000;
constexpr int kQuickLinks = 20;
// The peak memory is not what these benchmarks are about; the bound only
// catches a run gone wrong.
constexpr long kMemoryLimitKiB = 512 * 1024;
constexpr double kRatioLimit = 1.5;
constexpr int kMinimumPairs = 3;
constexpr const char* kCheckLog = "logs/checks.log";

std::string Path(int index) { return "/pages/page" + std::to_string(index) + ".html"; }

// The log lines ("CONNECTION METHOD STATUS") nginx wrote since it was last cleared.
std::vector<std::string> LogLines(const vctest::NginxServer& nginx, std::size_t atLeast) {
  const std::string text = nginx.logWhen(kCheckLog, [atLeast](const std::string& log) {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')) >= atLeast;
  });
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int Benchmark(const benchargs::BenchArguments& arguments) {
  if (arguments.quick) gLinkCount = kQuickLinks;
  transferbench::UnsetProxyVariables();
  vctest::SandboxedHome home;
  vctest::NginxServer::Options serving;
  serving.httpDirectives = "log_format checks '$connection $request_method $status';\naccess_log " + std::string(kCheckLog) +
                           " checks;\n";
  vctest::NginxServer nginx(serving);
  std::vector<checkbench::BenchLink> links;
  std::vector<std::string> urls;
  for (int index = 0; index < gLinkCount; ++index) {
    nginx.writeDocument(Path(index).substr(1), "<html><body>page " + std::to_string(index) + "</body></html>\n");
    urls.push_back(nginx.url() + Path(index));
    // A stamp older than what nginx answers, until the first check.
    links.push_back({urls.back(), "http web 0 0"});
  }

  std::string error;
  vchost::SessionOptions options;
  options.pluginsFolder = vctest::ProductPlugInsFolder();
  options.diagnostics = [](const std::string& line) { std::fprintf(stderr, "vchost: %s\n", line.c_str()); };
  std::unique_ptr<vchost::HostSession> session = vchost::HostSession::Start(options, error);
  if (!session) throw std::runtime_error(error);
  checkbench::CheckBench bench;
  bench.name = "check-web";
  bench.written = home.path() / "web.written.vcdoc";
  bench.pristine = home.path() / "web.checked.vcdoc";
  bench.document = home.path() / "web.vcdoc";
  bench.curlConfig = home.path() / "curl.config";
  bench.workers = checkbench::FactoryWorkers(*session);
  bench.links = gLinkCount;
  checkbench::WriteDocument(*session, links, bench.written);
  const std::vector<std::string> leaks = session->Quit();
  session.reset();
  for (const std::string& leak : leaks) std::fprintf(stderr, "check-web: leaked %s\n", leak.c_str());
  checkbench::WriteCurlConfig(bench.curlConfig, {"head"}, urls);

  const fs::path log = nginx.folder() / kCheckLog;
  // nginx appends to its log, so a truncated log goes on from its start.
  bench.clearServer = [log] { fs::resize_file(log, 0); };
  bench.requestsSeen = [&nginx] {
    std::size_t answered = 0;
    for (const std::string& line : LogLines(nginx, gLinkCount)) answered += line.ends_with(" HEAD 200");
    return answered;
  };
  bench.connectionsSeen = [&nginx] {
    std::set<std::string> connections;
    for (const std::string& line : LogLines(nginx, gLinkCount)) connections.insert(line.substr(0, line.find(' ')));
    return connections.size();
  };
  return checkbench::RunCheckBench(bench, arguments.pairs, arguments.RatioLimit(kRatioLimit),
                                              arguments.MemoryLimitKiB(kMemoryLimitKiB));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Benchmark(benchargs::ParseBenchArguments(argc, argv, 9, kMinimumPairs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "check-web: %s\n", error.what());
    return 2;
  }
}
