/*
 * Measures a whole vchost update --check-only process against curl asking the server for a list of
 * URLs. WriteDocument, WriteCurlConfig and FactoryWorkers prepare what a caller puts into a
 * CheckBench. RunCheckBench then makes one verified run of vchost, whose resulting document
 * becomes the pristine copy, one uncounted curl run, and the alternating measured pairs. The
 * request and connection counts come from the caller's callbacks and are cleared before each run,
 * so they belong to that run alone.
 */
#include "CheckBenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "IAsyncWorkProcessorFactory.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "ServiceProviders.h"
#include "URI.h"
#include "VarnelConnectorID.h"
#include "vctest/ProcessRunner.h"
#include "vctest/TempFolder.h"

namespace checkbench {

namespace fs = std::filesystem;

namespace {

// The command works on bench.document itself, so each run of ours gets a new copy and starts from
// the same state. Overwriting is needed because the file of the run before is still there.
void CopyPristine(const CheckBench& bench) {
  fs::copy_file(bench.pristine, bench.document, fs::copy_options::overwrite_existing);
}

// The uncounted first run of ours, with its report read: every link checked
// and found available. The document it leaves, whose stamps are now the
// server's, is the one every measured run starts from: a document checked
// before, as a designer's is, in which no link changed since.
void VerifyOurs(const CheckBench& bench) {
  fs::copy_file(bench.written, bench.document, fs::copy_options::overwrite_existing);
  bench.clearServer();
  const fs::path output = bench.document.parent_path() / "verify.out";
  const fs::path errors = bench.document.parent_path() / "verify.err";
  vctest::ProcessRunner runner;
  runner.start({VC_VCHOST_PROGRAM, "--json", "update", bench.document.string(), "--check-only"}, output, errors);
  const auto status = runner.waitForExit(std::chrono::minutes(5));
  if (!status || status->exitCode() != 0) {
    throw std::runtime_error("vchost update failed: " + vctest::TempFolder::readFile(errors));
  }
  const nlohmann::json report = nlohmann::json::parse(vctest::TempFolder::readFile(output), nullptr, false);
  if (!report.is_object() || report.value("checked", 0u) != bench.links) {
    throw std::runtime_error("vchost update did not check every link: " + report.value("checked", nlohmann::json()).dump());
  }
  // The whole object is compared, so any further state fails the check too: for 20 links only
  // {"available": 20} passes.
  if (report["states"] != nlohmann::json{{"available", bench.links}}) {
    throw std::runtime_error("not every link is available: " + report["states"].dump());
  }
  // At least one request per link is asked for, not exactly one, so extra requests do not fail the
  // run.
  if (bench.requestsSeen() < bench.links) throw std::runtime_error("the server saw fewer requests than links");
  // Reached only after every check above has passed, so a measured run never starts from an
  // unverified document.
  fs::copy_file(bench.document, bench.pristine, fs::copy_options::overwrite_existing);
}

}  // namespace

// Makes one resource with its stamp and one link per entry, then saves and closes the document so
// that a separate vchost process can open it from disk.
void WriteDocument(vchost::HostSession& session, const std::vector<BenchLink>& links, const fs::path& file) {
  const UIDRef document = session.NewDocument();
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  if (!manager) throw std::runtime_error("no link manager");
  for (const BenchLink& link : links) {
    const UID uid = manager->CreateResource(URI(WideString(link.uri)));
    InterfacePtr<ILinkResource> resource(document.GetDataBase(), uid, UseDefaultIID());
    if (!resource) throw std::runtime_error("no resource for " + link.uri);
    resource->SetStamp(WideString(link.stamp));
    if (manager->CreateLink(uid) == kInvalidUID) throw std::runtime_error("no link for " + link.uri);
  }
  std::string error;
  if (session.SaveDocument(document.GetDataBase(), file.string(), error) != kSuccess) throw std::runtime_error(error);
  session.CloseDocument(document.GetDataBase());
}

int FactoryWorkers(vchost::HostSession&) {
  InterfacePtr<IK2ServiceProvider> provider(
      ServiceProviders::QueryServiceProvider(kAsyncWorkProcessorFactoryService, kHTTPAsyncWorkProcessorFactoryBoss));
  InterfacePtr<IAsyncWorkProcessorFactory> factory(provider.get(), UseDefaultIID());
  if (!factory) throw std::runtime_error("no state processor factory");
  // A factory that cannot work concurrently counts as one worker, whatever processor count it
  // would give.
  if (!factory->CanProcessConcurrently()) return 1;
  // hardware_concurrency may return 0 when the number is unknown, which becomes 1 here, and 128
  // becomes 64. The factory's own answer is held to the same range, so curl gets a usable
  // --parallel-max.
  const int processors = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
  return std::clamp(static_cast<int>(factory->GetProcessorCount(processors)), 1, 64);
}

void WriteCurlConfig(const fs::path& file, const std::vector<std::string>& optionLines, const std::vector<std::string>& urls) {
  std::ofstream out(file);
  for (const std::string& line : optionLines) out << line << "\n";
  // curl matches outputs to URLs in order, so each URL needs its own output line.
  for (const std::string& url : urls) out << "url = \"" << url << "\"\noutput = \"/dev/null\"\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Returns 2 when a curl or vchost run fails after the verification, otherwise what ReportRatio
// gives; a failed verification throws.
int RunCheckBench(const CheckBench& bench, int pairs, double ratioLimit, long memoryLimitKiB) {
  VerifyOurs(bench);
  std::size_t oursConnections = 0;
  std::size_t curlConnections = 0;
  const auto runOnce = [&](bool ours, transferbench::ChildRun& run) {
    // Only vchost uses the document. The copy is made before the child starts, so it is not part
    // of the child's run.
    if (ours) CopyPristine(bench);
    bench.clearServer();
    run = ours ? transferbench::RunChild({VC_VCHOST_PROGRAM, "update", bench.document.string(), "--check-only"}, true)
               : transferbench::RunChild({"curl", "--parallel", "--parallel-max", std::to_string(bench.workers), "-s", "--no-progress-meter",
                                          "-K", bench.curlConfig.string()},
                                         true);
    // Read before the next run clears the server. Each run overwrites its side's connection count,
    // so the line printed at the end shows the last run of each.
    const std::size_t requests = bench.requestsSeen();
    (ours ? oursConnections : curlConnections) = bench.connectionsSeen();
    // curl runs without -f here, so an HTTP error status alone does not make it fail; the request
    // count is the second test.
    if (!run.succeeded || requests < bench.links) {
      std::fprintf(stderr, "%s: %s run failed (%zu requests seen)\n", bench.name.c_str(), ours ? "vchost's" : "curl's",
                   requests);
      return false;
    }
    return true;
  };
  transferbench::ChildRun warmUp;
  // Only curl needs a warm-up here, since VerifyOurs was already the uncounted run of ours.
  if (!runOnce(false, warmUp)) return 2;
  transferbench::Measurements measurements;
  if (!transferbench::RunAlternatingPairs(pairs, "vchost update", runOnce, measurements)) return 2;
  std::printf("%s: %zu links, %d workers; connections the server saw: ours %zu, curl %zu\n", bench.name.c_str(),
              bench.links, bench.workers, oursConnections, curlConnections);
  return transferbench::ReportRatio(bench.name, "vchost update", measurements, ratioLimit, memoryLimitKiB);
}

}  // namespace checkbench
