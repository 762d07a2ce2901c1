// The batch switch benchmark: switching 50 Korvex assets of 20 MiB each from
// the low-resolution rendition to the original, through the real plug-ins in
// a host session (one switch command of the facade: the originals are
// fetched at once into the asset cache, then the links updated), against
// `curl --parallel` fetching the same 50 originals (their signed file URLs)
// from the same simulator, alternating, with the cache and the target folder
// emptied before every run.
//
// Usage: bench_batch_switch [PAIRS]   (default 5, at least 3)
//        bench_batch_switch --quick   (one pair of 4 assets of 256 KiB, nothing judged)
//
// Prints one line per pair and as its last line
// "batch-switch: ratio R (ours X, reference Y)" with the median seconds of
// each side. Exit status 0 when the ratio is at most 1.5, 1 when not, 2 when
// the benchmark itself failed.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "HostSession.h"
#include "IDataBase.h"
#include "IKorvexFacade.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "SandboxedHome.h"
#include "BenchArguments.h"
#include "TransferBenchSupport.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "korvex_sim/Simulator.h"
#include "vctest/HttpClient.h"

namespace {

namespace fs = std::filesystem;

// The benchmark's size: 50 assets of 20 MiB, or a quick run's few small ones.
int gAssetCount = 50;
std::size_t gAssetBytes = 20u << 20;
constexpr double kRatioLimit = 1.5;
constexpr int kMinimumPairs = 3;

std::string AssetID(int index) { return "BENCH" + std::to_string(index); }

void PutAssets(korvex_sim::Simulator& simulator) {
  for (int index = 0; index < gAssetCount; ++index) {
    korvex_sim::Asset asset;
    asset.id = AssetID(index);
    asset.name = asset.id + ".tif";
    asset.extension = "tif";
    asset.original.assign(gAssetBytes, static_cast<char>('A' + index % 26));
    asset.lowResolution = "low:" + asset.id;
    if (!simulator.PutAsset(std::move(asset))) throw std::runtime_error("the simulator refused an asset");
  }
}

std::string LowStamp(const korvex_sim::Simulator& simulator, int index) {
  const std::string id = AssetID(index);
  return "http korvex low 133000000000000000 12 {\"Data\":{\"LowURL\":\"" + simulator.HttpBaseURL() + "/api/v4/media/" +
         id + "/thul/" + id + ".jpg\",\"HighExt\":\"tif\"}}";
}

// A new document with the 50 assets at low resolution, one link each; the
// list of their resources.
UIDList PlaceAssets(vchost::HostSession& session, const korvex_sim::Simulator& simulator) {
  const UIDRef document = session.NewDocument();
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  if (!manager) throw std::runtime_error("no link manager");
  UIDList resources(document.GetDataBase());
  for (int index = 0; index < gAssetCount; ++index) {
    const std::string uri = simulator.HttpBaseURL() + "/v4/media/" + AssetID(index) + "/" + AssetID(index) + ".tif";
    const UID uid = manager->CreateResource(URI(WideString(uri)));
    InterfacePtr<ILinkResource> resource(document.GetDataBase(), uid, UseDefaultIID());
    if (!resource) throw std::runtime_error("no resource");
    resource->SetStamp(WideString(LowStamp(simulator, index)));
    manager->CreateLink(uid);
    resources.Append(uid);
  }
  return resources;
}

void EmptyFolder(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry.path(), error);
}

double SwitchOnce(vchost::HostSession& session, const korvex_sim::Simulator& simulator, const fs::path& cache) {
  EmptyFolder(cache);
  const UIDList resources = PlaceAssets(session, simulator);
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  if (!facade) throw std::runtime_error("no Korvex facade");
  const auto start = std::chrono::steady_clock::now();
  const ErrorCode result = facade->SwitchToHighRes(resources, true);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::size_t switched = 0;
  for (int index = 0; index < resources.Length(); ++index) {
    InterfacePtr<ILinkResourceInfo> info(resources.GetRef(index), UseDefaultIID());
    if (info && info->GetResolution() == ILinkResourceInfo::kResolutionHigh) ++switched;
  }
  session.CloseDocument(resources.GetDataBase());
  std::uintmax_t bytes = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(cache, error)) bytes += entry.file_size(error);
  if (result != kSuccess || switched != static_cast<std::size_t>(gAssetCount) || bytes < gAssetCount * gAssetBytes) {
    throw std::runtime_error("our switch failed: " + std::to_string(switched) + " switched");
  }
  return seconds;
}

// The signed file URLs of the originals, as the service names them.
std::vector<std::string> FileURLs(const korvex_sim::Simulator& simulator, const std::string& token) {
  std::vector<std::string> urls;
  for (int index = 0; index < gAssetCount; ++index) {
    const vctest::HttpResponse answer = vctest::HttpClient::Get(
        simulator.HttpBaseURL() + "/api/v4/media/" + AssetID(index) + "/download/?type=original",
        {"Authorization: Bearer " + token});
    const std::string key = "\"s3_file\":\"";
    const std::size_t start = answer.body.find(key);
    const std::size_t end = start == std::string::npos ? start : answer.body.find('"', start + key.size());
    if (end == std::string::npos) throw std::runtime_error("no file URL for " + AssetID(index));
    urls.push_back(answer.body.substr(start + key.size(), end - start - key.size()));
  }
  return urls;
}

// One run of curl on the signed file URLs; false when it failed.
bool CurlOnce(const std::vector<std::string>& urls, const fs::path& targets, const fs::path& config,
              transferbench::ChildRun& run) {
  EmptyFolder(targets);
  {
    std::ofstream out(config);
    for (std::size_t index = 0; index < urls.size(); ++index) {
      out << "url = \"" << urls[index] << "\"\noutput = \""
          << (targets / (AssetID(static_cast<int>(index)) + ".tif")).string() << "\"\n";
    }
  }
  // One connection per transfer, closed after it, as our handles are: the
  // simulator's workers are not held by idle connections.
  run = transferbench::RunChild({"curl", "--parallel", "--parallel-max", std::to_string(gAssetCount), "-s",
                                 "--no-progress-meter", "-f", "-H", "Connection: close", "-K", config.string()},
                                true);
  return run.succeeded;
}

int Benchmark(const benchargs::BenchArguments& arguments) {
  transferbench::UnsetProxyVariables();
  if (arguments.quick) {
    gAssetCount = 4;
    gAssetBytes = 256u << 10;
  }
  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) throw std::runtime_error("libcurl");
  vctest::SandboxedHome home;
  korvex_sim::Simulator simulator;
  std::string error;
  if (!simulator.Start(korvex_sim::SimulatorOptions{}, &error)) throw std::runtime_error(error);
  simulator.SetFileURLLifetime(std::chrono::hours(24));
  const korvex_sim::TokenPair tokens = simulator.IssueTokens();
  PutAssets(simulator);

  vchost::SessionOptions options;
  options.pluginsFolder = vctest::ProductPlugInsFolder();
  options.diagnostics = [](const std::string& line) { std::fprintf(stderr, "vchost: %s\n", line.c_str()); };
  std::unique_ptr<vchost::HostSession> session = vchost::HostSession::Start(options, error);
  if (!session) throw std::runtime_error(error);
  {
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    if (!facade || facade->SetAccountURL(WideString(simulator.HttpBaseURL() + "/")) != kSuccess ||
        facade->SetAccessToken(WideString(tokens.accessToken)) != kSuccess ||
        facade->SetRefreshToken(WideString(tokens.refreshToken)) != kSuccess) {
      throw std::runtime_error("cannot sign the facade in");
    }
  }
  const fs::path cache = home.LocalAppDataFolder() / "VarnelConnector" / "Cache";
  const fs::path targets = home.folder().makeFolder("curl-targets");
  const fs::path config = home.path() / "curl.config";
  const std::vector<std::string> urls = FileURLs(simulator, tokens.accessToken);

  // One uncounted run of each first: the simulator and the page cache warm up.
  transferbench::ChildRun warmUp;
  SwitchOnce(*session, simulator, cache);
  if (!CurlOnce(urls, targets, config, warmUp)) throw std::runtime_error("curl failed");
  transferbench::Measurements measurements;
  const bool measured = transferbench::RunAlternatingPairs(
      arguments.pairs, "ours",
      [&](bool ours, transferbench::ChildRun& run) {
        if (!ours) return CurlOnce(urls, targets, config, run);
        run.seconds = SwitchOnce(*session, simulator, cache);
        run.succeeded = true;
        return true;
      },
      measurements);
  if (!measured) throw std::runtime_error("curl failed");
  EmptyFolder(cache);
  EmptyFolder(targets);
  const std::vector<std::string> leaks = session->Quit();
  session.reset();
  simulator.Stop();
  curl_global_cleanup();
  for (const std::string& leak : leaks) std::fprintf(stderr, "batch-switch: leaked %s\n", leak.c_str());
  const double oursMedian = transferbench::Median(measurements.ours);
  const double referenceMedian = transferbench::Median(measurements.reference);
  const double ratio = oursMedian / referenceMedian;
  std::printf("batch-switch: ratio %.3f (ours %.3f, reference %.3f)\n", ratio, oursMedian, referenceMedian);
  return ratio <= arguments.RatioLimit(kRatioLimit) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Benchmark(benchargs::ParseBenchArguments(argc, argv, 5, kMinimumPairs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "batch-switch: %s\n", error.what());
    return 2;
  }
}
