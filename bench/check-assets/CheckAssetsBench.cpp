// The check-assets benchmark: `vchost update --check-only DOC` of a document
// of 1,000 Korvex asset links, checked once before so that nothing changed
// since, the whole command (host start, loading the plug-ins, opening the
// document, 1,000 state checks on the work manager's threads, their results,
// the report, quit), against
// `curl --parallel --parallel-max W` asking the same 1,000 state URLs with
// the same token, W being the number of workers the state processor factory
// asks for on this machine. Both ask the same simulator, alternating. The
// simulator keeps a connection for up to 1,000 requests, as a service's
// front end does, so the connection counts show each client's reuse.
//
// Usage: bench_check_assets [PAIRS]   (default 9, at least 3)
//        bench_check_assets --quick   (one pair of 20 links, nothing judged)
//
// Prints one line per pair, the connections each side opened, and as its
// last line "check-assets: ratio R (ours X, reference Y)" with the median
// seconds of each side. Exit status 0 when the ratio is at most 1.5, 1 when
// not, 2 when the benchmark itself failed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BenchArguments.h"
#include "CheckBenchSupport.h"
#include "HostFixture.h"
#include "IKorvexFacade.h"
#include "InterfacePtr.h"
#include "SandboxedHome.h"
#include "UtilsBoss.h"
#include "korvex_sim/Simulator.h"

namespace {

namespace fs = std::filesystem;

// The number of links: 1,000, or a quick run's few.
int gAssetCount = 1000;
constexpr int kQuickLinks = 20;
// The peak memory is not what these benchmarks are about; the bound only
// catches a run gone wrong.
constexpr long kMemoryLimitKiB = 512 * 1024;
constexpr double kRatioLimit = 1.5;
constexpr int kMinimumPairs = 3;

std::string AssetID(int index) { return "CHECK" + std::to_string(index); }

void PutAssets(korvex_sim::Simulator& simulator) {
  for (int index = 0; index < gAssetCount; ++index) {
    korvex_sim::Asset asset;
    asset.id = AssetID(index);
    asset.name = asset.id + ".tif";
    asset.extension = "tif";
    asset.original = "original " + asset.id;
    asset.lowResolution = "low " + asset.id;
    asset.dateModified = "2024-05-01T10:00:00Z";
    if (!simulator.PutAsset(std::move(asset))) throw std::runtime_error("the simulator refused an asset");
  }
}

// Asset links whose stamps are older than what the service answers, until
// the first check.
std::vector<checkbench::BenchLink> Links(const korvex_sim::Simulator& simulator) {
  std::vector<checkbench::BenchLink> links;
  for (int index = 0; index < gAssetCount; ++index) {
    const std::string id = AssetID(index);
    links.push_back({simulator.HttpBaseURL() + "/v4/media/" + id + "/" + id + ".tif",
                     "http korvex low 133000000000000000 12 {\"Data\":{\"LowURL\":\"" + simulator.HttpBaseURL() +
                         "/api/v4/media/" + id + "/thul/" + id + ".jpg\",\"HighExt\":\"tif\"}}"});
  }
  return links;
}

// The state URLs the connector asks, as the service names them.
std::vector<std::string> StateURLs(const korvex_sim::Simulator& simulator) {
  std::vector<std::string> urls;
  for (int index = 0; index < gAssetCount; ++index) {
    urls.push_back(simulator.HttpBaseURL() + "/api/v4/media/" + AssetID(index) + "/?versions=0");
  }
  return urls;
}

int Benchmark(const benchargs::BenchArguments& arguments) {
  if (arguments.quick) gAssetCount = kQuickLinks;
  transferbench::UnsetProxyVariables();
  vctest::SandboxedHome home;
  korvex_sim::Simulator simulator;
  std::string error;

  vchost::SessionOptions options;
  options.pluginsFolder = vctest::ProductPlugInsFolder();
  options.diagnostics = [](const std::string& line) { std::fprintf(stderr, "vchost: %s\n", line.c_str()); };
  std::unique_ptr<vchost::HostSession> session = vchost::HostSession::Start(options, error);
  if (!session) throw std::runtime_error(error);
  const int workers = checkbench::FactoryWorkers(*session);

  korvex_sim::SimulatorOptions serving;
  serving.requestsPerConnection = gAssetCount;
  serving.threadsPerServer = std::max<std::size_t>(16, static_cast<std::size_t>(workers) + 4);
  if (!simulator.Start(serving, &error)) throw std::runtime_error(error);
  simulator.SetAccessTokenLifetime(std::chrono::hours(24));
  const korvex_sim::TokenPair tokens = simulator.IssueTokens();
  PutAssets(simulator);

  // Signed in as the panel would; the session data keeps it for the runs.
  {
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    if (!facade || facade->SetAccountURL(WideString(simulator.HttpBaseURL() + "/")) != kSuccess ||
        facade->SetAccessToken(WideString(tokens.accessToken)) != kSuccess ||
        facade->SetRefreshToken(WideString(tokens.refreshToken)) != kSuccess) {
      throw std::runtime_error("cannot sign the facade in");
    }
  }
  checkbench::CheckBench bench;
  bench.name = "check-assets";
  bench.written = home.path() / "assets.written.vcdoc";
  bench.pristine = home.path() / "assets.checked.vcdoc";
  bench.document = home.path() / "assets.vcdoc";
  bench.curlConfig = home.path() / "curl.config";
  bench.workers = workers;
  bench.links = gAssetCount;
  checkbench::WriteDocument(*session, Links(simulator), bench.written);
  const std::vector<std::string> leaks = session->Quit();
  session.reset();
  for (const std::string& leak : leaks) std::fprintf(stderr, "check-assets: leaked %s\n", leak.c_str());
  checkbench::WriteCurlConfig(bench.curlConfig, {"header = \"Authorization: Bearer " + tokens.accessToken + "\""},
                              StateURLs(simulator));

  bench.clearServer = [&simulator] { simulator.ClearJournal(); };
  bench.requestsSeen = [&simulator] {
    std::size_t answered = 0;
    for (const korvex_sim::JournalEntry& entry : simulator.Journal()) {
      answered += entry.path.starts_with("/api/v4/media/") && entry.status == 200;
    }
    return answered;
  };
  bench.connectionsSeen = [&simulator] {
    std::set<std::pair<std::string, int>> connections;
    for (const korvex_sim::JournalEntry& entry : simulator.Journal()) {
      connections.emplace(entry.clientAddress, entry.clientPort);
    }
    return connections.size();
  };
  const int result = checkbench::RunCheckBench(bench, arguments.pairs, arguments.RatioLimit(kRatioLimit),
                                              arguments.MemoryLimitKiB(kMemoryLimitKiB));
  simulator.Stop();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Benchmark(benchargs::ParseBenchArguments(argc, argv, 9, kMinimumPairs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "check-assets: %s\n", error.what());
    return 2;
  }
}
